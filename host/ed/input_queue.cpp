#include "host/ed/input_queue.h"

#include "host/ed/command_line.h"
#include "host/mfc/keyboard.h"
#include "hostapi/win/text.h"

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

// "@kind rest": the kind (without '@') and the rest, both trimmed.
void splitAnswer(const std::wstring& text, std::wstring& kind, std::wstring& rest) {
  const auto end = text.find_first_of(L" \t", 1);
  kind = text.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
  rest = end == std::wstring::npos ? std::wstring() : text.substr(text.find_first_not_of(L" \t", end));
}

}  // namespace

bool InputQueue::frontLine(std::wstring& text) {
  while (!lines_.empty()) {
    text = withoutComment(lines_.front());
    const bool commentOnly = text.empty() && lines_.front().find(L';') != std::wstring::npos;
    if (!commentOnly) {
      return true;
    }
    lines_.pop_front();
  }
  return false;
}

bool InputQueue::next(std::wstring& line) {
  std::wstring text;
  while (frontLine(text)) {
    lines_.pop_front();
    if (text.empty() || text.front() != L'@') {
      line = text;
      return true;
    }
    std::wstring kind;
    std::wstring rest;
    splitAnswer(text, kind, rest);
    if (equalsNoCase(kind, L"key")) {
      if (!pressScriptKey(rest)) {
        CommandLine::instance().print(L"Unknown key in \"" + text + L"\"; the line is skipped.\n");
      }
      continue;
    }
    CommandLine::instance().print(L"No window is open for \"" + text + L"\"; the line is skipped.\n");
  }
  return false;
}

bool InputQueue::takeWindowAnswer(const std::wstring& kind, std::wstring& rest) {
  std::wstring text;
  if (!frontLine(text) || text.empty() || text.front() != L'@') {
    return false;
  }
  std::wstring found;
  std::wstring remainder;
  splitAnswer(text, found, remainder);
  if (!equalsNoCase(found, kind)) {
    return false;
  }
  lines_.pop_front();
  rest = remainder;
  return true;
}

}  // namespace Korb
