/*
 * Passes both names on as C strings, so text after an embedded null character plays no part.
 */
#include "lighting/light_name_collation.h"

#include "hostapi/win/locale_collation.h"

int collateLightNames(const std::wstring& first, const std::wstring& second) {
  return nyutCompareStringsByLocale(first.c_str(), second.c_str());
}

std::string lightNameKey(const std::wstring& name) {
  return nyutSortKeyByLocale(name.c_str());
}
