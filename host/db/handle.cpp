/*
 * Turns handles into upper-case hexadecimal text without leading zeros, and such text in either
 * case back into handles.
 */
#include "hostapi/db/handle.h"

#include <cwchar>

std::wstring NyDbHandle::toText() const {
  // Sixteen digits for 64 bits, and the terminator.
  wchar_t buffer[17];
  getIntoAsciiBuffer(buffer, 17);
  return buffer;
}

bool NyDbHandle::getIntoAsciiBuffer(wchar_t* buffer, std::size_t size) const {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  wchar_t digits[16];
  std::size_t count = 0;
  std::uint64_t rest = value_;
  // Digits come out lowest first, so 0x2AF is collected as F, A, 2 and reversed below. The loop
  // runs at least once, which gives "0" for zero.
  do {
    digits[count++] = kDigits[rest & 0xF];
    rest >>= 4;
  } while (rest != 0);
  if (buffer == nullptr || size < count + 1) {
    if (buffer != nullptr && size > 0) {
      buffer[0] = 0;
    }
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    buffer[i] = digits[count - 1 - i];
  }
  buffer[count] = 0;
  return true;
}

bool NyDbHandle::fromText(std::wstring_view text, NyDbHandle& handle) {
  // More than 16 digits would shift the top bits out of the value. On failure the handle is left
  // untouched.
  if (text.empty() || text.size() > 16) {
    return false;
  }
  std::uint64_t value = 0;
  for (wchar_t c : text) {
    int digit = -1;
    if (c >= L'0' && c <= L'9') {
      digit = c - L'0';
    } else if (c >= L'A' && c <= L'F') {
      digit = c - L'A' + 10;
    } else if (c >= L'a' && c <= L'f') {
      digit = c - L'a' + 10;
    }
    if (digit < 0) {
      return false;
    }
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  handle = NyDbHandle(value);
  return true;
}
