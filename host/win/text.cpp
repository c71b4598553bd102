#include "hostapi/win/text.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

namespace Korb {

std::string toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring fromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    char32_t c = 0xFFFD;
    size_t length = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b >> 5) == 0x6) {
      length = 2;
    } else if ((b >> 4) == 0xE) {
      length = 3;
    } else if ((b >> 3) == 0x1E) {
      length = 4;
    }
    if (length > 1) {
      if (i + length > text.size()) {
        length = 1;
      } else {
        c = b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
          c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
      }
    }
    out.push_back(static_cast<wchar_t>(c));
    i += length;
  }
  return out;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  auto fold = [](wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) {
      return false;
    }
  }
  return true;
}

std::wstring upperAscii(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) {
    if (c >= L'a' && c <= L'z') {
      c = static_cast<wchar_t>(c - 32);
    }
  }
  return out;
}

namespace {

// Windows reads %s and %c in a wide format as wide; the C library reads them as narrow.
std::wstring toLibraryFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p != 0; ++p) {
    out.push_back(*p);
    if (*p != L'%') {
      continue;
    }
    ++p;
    if (*p == L'%') {
      out.push_back(*p);
      continue;
    }
    while (*p != 0 && std::wcschr(L"-+ #0123456789.*", *p) != nullptr) {
      out.push_back(*p++);
    }
    if (*p == 0) {
      break;
    }
    if (*p == L's' || *p == L'c') {
      out.push_back(L'l');
      out.push_back(*p);
    } else if (*p == L'S' || *p == L'C') {
      out.push_back(static_cast<wchar_t>(*p + 32));
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

}  // namespace

std::wstring formatText(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = formatTextV(format, args);
  va_end(args);
  return text;
}

std::wstring formatTextV(const wchar_t* format, va_list args) {
  if (format == nullptr) {
    return {};
  }
  const std::wstring libraryFormat = toLibraryFormat(format);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int written = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), copy);
    va_end(copy);
    if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
      return std::wstring(buffer.data(), static_cast<size_t>(written));
    }
    if (buffer.size() > (1u << 24)) {
      return {};
    }
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace Korb
