#include "host/ed/input_queue.h"

namespace Korb {

InputQueue& InputQueue::instance() {
  static InputQueue queue;
  return queue;
}

namespace {

std::wstring withoutComment(const std::wstring& line) {
  std::wstring text = line.substr(0, line.find(L';'));
  const auto first = text.find_first_not_of(L" \t\r");
  if (first == std::wstring::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(L" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool InputQueue::next(std::wstring& line) {
  while (!lines_.empty()) {
    std::wstring text = withoutComment(lines_.front());
    const bool blank = text.empty() && lines_.front().find(L';') != std::wstring::npos;
    lines_.pop_front();
    if (!blank) {
      line = text;
      return true;
    }
  }
  return false;
}

}  // namespace Korb
