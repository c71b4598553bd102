/*
 * Checks the text helpers: printf-like formatting into wide strings, conversion to UTF-8 and back,
 * and case folding.
 */
#include <gtest/gtest.h>

#include "hostapi/win/text.h"

TEST(HostText, FormatsWideStringsTheWindowsWay) {
  // In a wide format %s takes a wide string here, where standard C expects a narrow one.
  EXPECT_EQ(Korb::formatText(L"Resource dll: \"%s\" could not be loaded.", L"NySceneRes.dll"),
            L"Resource dll: \"NySceneRes.dll\" could not be loaded.");
  EXPECT_EQ(Korb::formatText(L"%s-Temp%04d", L"C:\\out\\img", 7), L"C:\\out\\img-Temp0007");
  EXPECT_EQ(Korb::formatText(L"Geometry:%d,Time:%f,", 12, 1.5), L"Geometry:12,Time:1.500000,");
}

TEST(HostText, Utf8RoundTrip) {
  const std::wstring text = L"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600";
  EXPECT_EQ(Korb::fromUtf8(Korb::toUtf8(text)), text);
}

TEST(HostText, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_TRUE(Korb::equalsNoCase(L"Bit8Gray", L"BIT8GRAY"));
  // The accented letters differ only in case, yet count as different.
  EXPECT_FALSE(Korb::equalsNoCase(L"\u00e9", L"\u00c9"));
  EXPECT_EQ(Korb::upperAscii(L"abc\u00e9"), L"ABC\u00e9");
}
