#include "hostapi/win/locale_collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The collator of the process's locale; the POSIX locale of a process started without one sorts by
// character codes, which no user's locale does, so it takes ICU's root order. Made once.
const icu::Collator* collator() {
  static const std::unique_ptr<icu::Collator> made = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale& current = icu::Locale::getDefault();
    const bool posix = std::string(current.getVariant()) == "POSIX";
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(posix ? icu::Locale::getRoot() : current, status));
    if (U_FAILURE(status)) {
      return std::unique_ptr<icu::Collator>();
    }
    collator->setStrength(icu::Collator::TERTIARY);
    return collator;
  }();
  return made.get();
}

// The name as UTF-16 in the buffer (names fit; a longer one is cut at the buffer's end, past which
// names are not told apart): no allocation for each of a sort's comparisons.
constexpr int32_t kBufferLength = 512;

int32_t toUtf16(std::wstring_view text, std::array<UChar, kBufferLength>& buffer) {
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t count = static_cast<int32_t>(std::min<size_t>(text.size(), kBufferLength / 2));
  u_strFromUTF32(buffer.data(), kBufferLength, &length, reinterpret_cast<const UChar32*>(text.data()), count,
                 &status);
  return U_SUCCESS(status) ? length : 0;
}

}  // namespace

int nyutCompareStringsByLocale(const wchar_t* firstText, const wchar_t* secondText) {
  const std::wstring_view first = firstText != nullptr ? firstText : L"";
  const std::wstring_view second = secondText != nullptr ? secondText : L"";
  const icu::Collator* order = collator();
  if (order == nullptr) {
    return first < second ? -1 : (second < first ? 1 : 0);
  }
  std::array<UChar, kBufferLength> a;
  std::array<UChar, kBufferLength> b;
  const int32_t aLength = toUtf16(first, a);
  const int32_t bLength = toUtf16(second, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = order->compare(a.data(), aLength, b.data(), bLength, status);
  return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::string nyutSortKeyByLocale(const wchar_t* text) {
  const std::wstring_view view = text != nullptr ? text : L"";
  const icu::Collator* order = collator();
  if (order == nullptr) {
    // Big-endian code points order as the texts' own comparison does.
    std::string key;
    for (const wchar_t c : view) {
      const auto code = static_cast<std::uint32_t>(c);
      for (int shift = 24; shift >= 0; shift -= 8) key.push_back(static_cast<char>((code >> shift) & 0xFF));
    }
    return key;
  }
  std::array<UChar, kBufferLength> buffer;
  const int32_t length = toUtf16(view, buffer);
  std::string key(64, '\0');
  int32_t needed = order->getSortKey(buffer.data(), length, reinterpret_cast<uint8_t*>(key.data()),
                                     static_cast<int32_t>(key.size()));
  if (needed > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(needed));
    needed = order->getSortKey(buffer.data(), length, reinterpret_cast<uint8_t*>(key.data()), needed);
  }
  // The key ends with a zero byte that orders nothing.
  key.resize(needed > 0 ? static_cast<size_t>(needed - 1) : 0);
  return key;
}
