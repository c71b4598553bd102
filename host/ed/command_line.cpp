#include "host/ed/command_line.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

#include "hostapi/ed/print.h"

namespace Korb {

CommandLine& CommandLine::instance() {
  static CommandLine commandLine;
  return commandLine;
}

void CommandLine::print(const std::wstring& text) {
  transcript_ += text;
  if (echo_) {
    echo_(text);
  }
}

std::wstring CommandLine::transcript() const { return transcript_; }

void CommandLine::clear() { transcript_.clear(); }

void CommandLine::setEcho(std::function<void(const std::wstring&)> echo) { echo_ = std::move(echo); }

}  // namespace Korb

namespace {

std::wstring formatWindowsStyle(const wchar_t* format, va_list args) {
  std::wstring libraryFormat;
  for (const wchar_t* p = format; *p != 0; ++p) {
    libraryFormat.push_back(*p);
    if (*p != L'%') {
      continue;
    }
    if (p[1] == L'%') {
      libraryFormat.push_back(*++p);
      continue;
    }
    while (p[1] != 0 && std::wcschr(L"-+ #0123456789.*", p[1]) != nullptr) {
      libraryFormat.push_back(*++p);
    }
    if (p[1] == L's' || p[1] == L'c') {
      libraryFormat.push_back(L'l');
    }
  }
  std::vector<wchar_t> buffer(512);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int written = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), copy);
    va_end(copy);
    if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
      return std::wstring(buffer.data(), static_cast<size_t>(written));
    }
    if (buffer.size() > (1u << 22)) {
      return {};
    }
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace

int nyutPrintf(const wchar_t* format, ...) {
  if (format == nullptr) {
    return 5100;
  }
  va_list args;
  va_start(args, format);
  const std::wstring text = formatWindowsStyle(format, args);
  va_end(args);
  Korb::CommandLine::instance().print(text);
  return 5100;
}
