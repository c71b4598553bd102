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
  if (!text.empty()) lineOpen_ = text.back() != '\n';
  std::fflush(stdout);
}

void Console::progress(const std::string& line) {
  const std::lock_guard lock(mutex_);
  // Text printed without an end of line (a message, a prompt) keeps its line: the progress starts
  // below it rather than running on after it or clearing it.
  if (lineOpen_) {
    std::fputc('\n', stdout);
    lineOpen_ = false;
  }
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

void Console::typedLineEnded() {
  const std::lock_guard lock(mutex_);
  lineOpen_ = false;
}

}  // namespace Korb
