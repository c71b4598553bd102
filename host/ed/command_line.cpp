/*
 * Collects printed and typed text in one transcript, passes printed text on to an echo callback if
 * one is set, and tracks whether the last line is still open. nyutPrintf formats its arguments and
 * ends in the same print.
 */
#include "host/ed/command_line.h"

#include <cstdarg>

#include "hostapi/ed/print.h"
#include "hostapi/win/text.h"

namespace Korb {

CommandLine& CommandLine::instance() {
  static CommandLine commandLine;
  return commandLine;
}

void CommandLine::print(const std::wstring& text) {
  if (text.empty()) {
    return;
  }
  transcript_ += text;
  atLineStart_ = text.back() == L'\n';
  if (echo_) {
    echo_(text);
  }
}

// Text the terminal has already shown goes only into the transcript, since print would echo it a
// second time.
void CommandLine::printTyped(const std::wstring& text) {
  if (!typedEchoed_) {
    print(text);
    return;
  }
  transcript_ += text;
  // Calling back() on an empty string is undefined, so empty text keeps the earlier state.
  atLineStart_ = text.empty() ? atLineStart_ : text.back() == L'\n';
}

void CommandLine::beginLine() {
  if (!atLineStart_) {
    print(L"\n");
  }
}

std::wstring CommandLine::transcript() const { return transcript_; }

void CommandLine::clear() {
  transcript_.clear();
  atLineStart_ = true;
}

void CommandLine::setEcho(std::function<void(const std::wstring&)> echo) { echo_ = std::move(echo); }

}  // namespace Korb

int nyutPrintf(const wchar_t* format, ...) {
  if (format == nullptr) {
    return 5100;
  }
  va_list args;
  va_start(args, format);
  const std::wstring text = Korb::formatTextV(format, args);
  va_end(args);
  Korb::CommandLine::instance().print(text);
  return 5100;
}
