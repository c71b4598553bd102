#pragma once
// A database handle: the 64-bit number that names an object within its drawing for good. Handles
// are written as upper-case hexadecimal digits without leading zeros; 0 is the null handle.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hostapi/korb_api.h"

class KORB_API NyDbHandle {
 public:
  constexpr NyDbHandle() = default;
  constexpr explicit NyDbHandle(std::uint64_t value) : value_(value) {}

  constexpr std::uint64_t value() const { return value_; }
  constexpr bool isNull() const { return value_ == 0; }
  NyDbHandle& operator++() {
    ++value_;
    return *this;
  }

  std::wstring toText() const;
  // Writes the hexadecimal text with its terminator; false (and an empty buffer when it has room
  // for one character) when the buffer is too small. 17 characters hold every handle.
  bool getIntoAsciiBuffer(wchar_t* buffer, std::size_t size) const;
  // Reads 1 to 16 hexadecimal digits of either case; false for anything else.
  static bool fromText(std::wstring_view text, NyDbHandle& handle);

  friend constexpr bool operator==(NyDbHandle a, NyDbHandle b) { return a.value_ == b.value_; }
  friend constexpr auto operator<=>(NyDbHandle a, NyDbHandle b) { return a.value_ <=> b.value_; }

 private:
  std::uint64_t value_ = 0;
};
