#include "lighting/light_name_collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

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

icu::UnicodeString unicodeOf(const std::wstring& text) {
  return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                       static_cast<int32_t>(text.size()));
}

}  // namespace

int collateLightNames(const std::wstring& first, const std::wstring& second) {
  const icu::Collator* order = collator();
  if (order == nullptr) {
    return first < second ? -1 : (second < first ? 1 : 0);
  }
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = order->compare(unicodeOf(first), unicodeOf(second), status);
  return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}
