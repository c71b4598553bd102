/*
 * Reads numbers from the dialog's edit texts and converts a duration to a frame count. The
 * conversion works on the decimal digits as integers, because a binary fraction such as 8.3 could
 * push an exact product over to the next frame. Parsing stops at the first character that does not
 * fit, so trailing text is ignored.
 */
#include "render/animation/frame_timing.h"

#include <cwchar>
#include <cwctype>

#include "hostapi/win/text.h"

namespace {

// More digits than any frame count can use; further fraction digits are rounded upward into one.
constexpr int kMaxFractionDigits = 15;
// Far above the storable frame count, yet small enough that this value times 10^15 times any int
// rate still fits in 128 bits.
constexpr long long kSaturated = 1LL << 40;

std::size_t skipBlanks(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(text[at])) {
    ++at;
  }
  return at;
}

}  // namespace

int leadingInteger(const std::wstring& text) {
  std::size_t at = skipBlanks(text);
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) {
    negative = text[at] == L'-';
    ++at;
  }
  long long value = 0;
  for (; at < text.size() && std::iswdigit(text[at]); ++at) {
    value = value * 10 + (text[at] - L'0');
    // Clamping at every digit keeps the next multiplication by ten from overflowing, however long
    // the text is.
    if (value > 0x7FFFFFFF) {
      value = 0x7FFFFFFF;  // saturates like the C runtime's conversion
    }
  }
  return static_cast<int>(negative ? -value : value);
}

double leadingNumber(const std::wstring& text) {
  return std::wcstod(text.c_str(), nullptr);
}

bool isValidFrameRate(int rate) {
  return rate >= kMinFrameRate && rate <= kMaxFrameRate;
}

long long framesForDuration(int rate, const std::wstring& durationText) {
  if (rate <= 0) {
    return 0;
  }
  std::size_t at = skipBlanks(durationText);
  if (at < durationText.size() && durationText[at] == L'+') {
    ++at;
  }
  // duration = whole + fraction / 10^digits, read from the text without binary rounding.
  __int128 whole = 0;
  bool anyDigit = false;
  for (; at < durationText.size() && std::iswdigit(durationText[at]); ++at) {
    anyDigit = true;
    whole = whole * 10 + (durationText[at] - L'0');
    if (whole > kSaturated) {
      // The rate is at least 1 here, so the product would be no smaller than this.
      return kSaturated;
    }
  }
  __int128 fraction = 0;
  __int128 scale = 1;
  bool beyond = false;  // nonzero digits past the kept ones
  if (at < durationText.size() && durationText[at] == L'.') {
    ++at;
    for (int digits = 0; at < durationText.size() && std::iswdigit(durationText[at]); ++at, ++digits) {
      anyDigit = true;
      if (digits < kMaxFractionDigits) {
        fraction = fraction * 10 + (durationText[at] - L'0');
        scale *= 10;
      } else if (durationText[at] != L'0') {
        beyond = true;
      }
    }
  }
  // Text such as "-5" or "." gets here without a digit and gives 0.
  if (!anyDigit) {
    return 0;
  }
  // For 30 and "8.30" this is 830 * 30 = 24900 over a scale of 100, exactly 249. For "8.31" it is
  // 24930, which leaves a remainder and rounds up to 250.
  const __int128 numerator = (whole * scale + fraction) * rate;
  __int128 frames = numerator / scale;
  if (numerator % scale != 0 || beyond) {
    ++frames;
  }
  return frames > kSaturated ? kSaturated : static_cast<long long>(frames);
}

// The width of 5 pads short values with blanks, as in " 8.30", which the parsers skip when the
// text is read back.
std::wstring durationText(double seconds) {
  return Korb::formatText(L"%5.2f", seconds);
}
