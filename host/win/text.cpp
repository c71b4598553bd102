/*
 * Converts between UTF-8 and wide text, compares and trims wide text, and formats it in the
 * Windows manner. Both decoders step through their input with decodeOne and differ only in what
 * they do with bad bytes. Formatting first rewrites the format for the C library, then prints into
 * a buffer that grows until the result fits. Case handling touches only a to z, so it does not
 * depend on the locale.
 */
#include "hostapi/win/text.h"

#include <cstdarg>
#include <cwchar>
#include <optional>
#include <vector>

namespace Korb {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// One code point at `at`: its length in bytes, or 0 when the bytes there are no UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, a value beyond U+10FFFF).
std::size_t decodeOne(std::string_view text, std::size_t at, char32_t& c) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  struct Form {
    unsigned char mask, bits;
    std::size_t length;
    char32_t smallest;
  };
  // Lead-byte mask, expected bits, length and smallest value that needs the length. At most one
  // form can match; a stray continuation byte matches none.
  static constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if ((lead & candidate.mask) == candidate.bits) {
      form = &candidate;
    }
  }
  if (form == nullptr) {
    return 0;
  }
  const std::size_t length = form->length;
  // Keeps the lead byte's payload: C3 gives 3, and a following A9 makes (3 << 6) | 0x29 = 0xE9.
  c = lead & static_cast<unsigned char>(~form->mask);
  // Checked before the loop so that a sequence cut off at the end is not read past the text.
  if (text.size() - at < length) {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if (!isContinuation(b)) {
      return 0;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // C0 80 decodes to 0, below the 0x80 that two bytes are for, and is refused as overlong.
  if (c < form->smallest || c > 0x10FFFF || isSurrogate(c)) {
    return 0;
  }
  return length;
}

}  // namespace

// Takes each wchar_t as a whole code point and does not join surrogate pairs. 0x20AC takes the
// three-byte branch and becomes E2 82 AC.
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
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = decodeOne(text, i, c);
    out.push_back(static_cast<wchar_t>(length != 0 ? c : kReplacement));
    // After a bad byte only that byte is skipped, so decoding resumes at the next one and the loop
    // always advances. E2 82 at the end of the text gives two replacement characters.
    i += length != 0 ? length : 1;
  }
  return out;
}

// The strict counterpart of fromUtf8: the first bad sequence ends it, with its starting byte
// offset in badOffset if one is given. On success badOffset is left untouched.
std::optional<std::wstring> decodeUtf8(std::string_view text, std::size_t* badOffset) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = decodeOne(text, i, c);
    if (length == 0) {
      if (badOffset != nullptr) {
        *badOffset = i;
      }
      return std::nullopt;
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

bool startsWithNoCase(std::wstring_view text, std::wstring_view start) {
  return text.size() >= start.size() && equalsNoCase(text.substr(0, start.size()), start);
}

std::wstring trimmed(std::wstring_view text, std::wstring_view blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::wstring_view::npos) {
    return {};
  }
  // A character outside blanks exists by now, so the search from the end cannot fail.
  return std::wstring(text.substr(first, text.find_last_not_of(blanks) - first + 1));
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
    // Flags, width and precision are copied unchanged. The zero test is needed because wcschr also
    // finds the terminator.
    while (*p != 0 && std::wcschr(L"-+ #0123456789.*", *p) != nullptr) {
      out.push_back(*p++);
    }
    // A format that ends inside a conversion stops here; the loop's own step would otherwise pass
    // the terminator.
    if (*p == 0) {
      break;
    }
    if (*p == L's' || *p == L'c') {
      // "%-5s" becomes "%-5ls". In "%ls" the l is copied by the last branch and the s follows as
      // plain text, so it stays as it is.
      out.push_back(L'l');
      out.push_back(*p);
    } else if (*p == L'S' || *p == L'C') {
      // The capital forms mean narrow text in a wide format, which the C library spells in lower
      // case.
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
    // Each attempt uses up its argument list, so every round works on a fresh copy.
    va_list copy;
    va_copy(copy, args);
    const int written = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), copy);
    va_end(copy);
    // vswprintf returns a negative number when the buffer is too small, without telling the size
    // needed, so the size is found by trying.
    if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
      return std::wstring(buffer.data(), static_cast<size_t>(written));
    }
    // A formatting error is negative too and would repeat forever; past this limit the result is
    // empty.
    if (buffer.size() > (1u << 24)) {
      return {};
    }
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace Korb
