// The locale's order of text: letters before accents before case, and sort keys that order texts as
// the comparison does, pair by pair.
#include "hostapi/win/locale_collation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostapi/win/text.h"

namespace {

// Checks that comparing two texts directly and comparing their sort keys give the same order. A
// compare of keys promises only the sign of its result, so this reduces it to -1, 0 or 1; the
// direct comparison must answer exactly these values for the equality test to hold.
int sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(LocaleCollation, SortKeysOrderEveryPairAsTheComparisonDoes) {
  const std::vector<std::wstring> texts{L"",
                                        L"a",
                                        L"A",
                                        L"b",
                                        L"\u00e9t\u00e9",
                                        L"ete",
                                        L"Ete",
                                        L"Light 10",
                                        L"Light 9",
                                        L"light 9",
                                        L"Spot",
                                        L"spot",
                                        L"Spot1",
                                        L"PLAN$1$Spot1",
                                        L"PLAN$2$Spot1",
                                        L"\u00c5sa",
                                        L"Zebra",
                                        L"zebra ",
                                        L"\u4e2d\u6587"};
  // The 19 texts are paired in both directions and with themselves, 361 pairs in all, so equality
  // and the reversed order are checked too.
  for (const std::wstring& first : texts) {
    for (const std::wstring& second : texts) {
      const int compared = nyutCompareStringsByLocale(first.c_str(), second.c_str());
      const int byKeys =
          sign(nyutSortKeyByLocale(first.c_str()).compare(nyutSortKeyByLocale(second.c_str())));
      EXPECT_EQ(byKeys, compared) << Korb::toUtf8(first) << " / " << Korb::toUtf8(second);
    }
  }
}

TEST(LocaleCollation, LettersComeBeforeCaseAndAccents) {
  // By character code "B" (66) would come before "a" (97), and "A" (65) before "a"; the locale's
  // order turns both round.
  EXPECT_LT(nyutCompareStringsByLocale(L"apple", L"Banana"), 0);
  EXPECT_LT(nyutCompareStringsByLocale(L"a", L"A"), 0);
  EXPECT_LT(nyutCompareStringsByLocale(L"ete", L"\u00e9t\u00e9"), 0);
  // A null text counts as the empty one, in the comparison and in the sort key alike.
  EXPECT_EQ(nyutCompareStringsByLocale(nullptr, L""), 0);
  EXPECT_EQ(nyutSortKeyByLocale(nullptr), nyutSortKeyByLocale(L""));
}

}  // namespace
