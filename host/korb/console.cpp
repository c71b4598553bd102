#include "host/korb/console.h"

namespace Korb {

namespace {

// Back to the start of the line and clear it.
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

void Console::clearProgress() {
  if (progressShown_) {
    std::fputs(kClearLine, stdout);
    progressShown_ = false;
  }
}

void Console::write(const std::string& text) {
  const std::lock_guard lock(mutex_);
  clearProgress();
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Console::progress(const std::string& line) {
  const std::lock_guard lock(mutex_);
  if (terminal_) {
    std::fputs(kClearLine, stdout);
    std::fwrite(line.data(), 1, line.size(), stdout);
    progressShown_ = true;
  } else {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
}

}  // namespace Korb
