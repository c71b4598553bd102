/*
 * Covers formatting, conversion to and from UTF-8, and case folding of plain letters. The two
 * decoders differ in how they fail: decodeUtf8 answers no value and reports an offset, while
 * fromUtf8 always yields text with the bad bytes replaced.
 */
#include "hostapi/win/text.h"

#include <gtest/gtest.h>

TEST(HostText, FormatsWideStringsTheWindowsWay) {
  // In a wide format %s takes a wide string here, where standard C would expect a narrow one.
  EXPECT_EQ(Korb::formatText(L"Resource dll: \"%s\" could not be loaded.", L"NySceneRes.dll"),
            L"Resource dll: \"NySceneRes.dll\" could not be loaded.");
  EXPECT_EQ(Korb::formatText(L"%s-Temp%04d", L"C:\\out\\img", 7), L"C:\\out\\img-Temp0007");
  EXPECT_EQ(Korb::formatText(L"Geometry:%d,Time:%f,", 12, 1.5), L"Geometry:12,Time:1.500000,");
}

TEST(HostText, Utf8RoundTrip) {
  // Holds characters of one, two, three and four bytes in UTF-8, so each length makes the round
  // trip.
  const std::wstring text = L"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600";
  EXPECT_EQ(Korb::fromUtf8(Korb::toUtf8(text)), text);
}

// Only A-Z and a-z fold; pairs that differ by the same bit but are no letters stay apart.
TEST(HostText, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_TRUE(Korb::equalsNoCase(L"Bit8Gray", L"BIT8GRAY"));
  EXPECT_TRUE(Korb::equalsNoCase(L"Progressive", L"pROGRESSIVE"));
  EXPECT_TRUE(Korb::equalsNoCase(L"", L""));
  EXPECT_FALSE(Korb::equalsNoCase(L"DPI", L"DPIs"));
  // "[" is 0x5B and "{" is 0x7B: they differ by 0x20 just as "A" and "a" do.
  EXPECT_FALSE(Korb::equalsNoCase(L"[", L"{"));
  EXPECT_FALSE(Korb::equalsNoCase(L"@", L"`"));
  EXPECT_FALSE(Korb::equalsNoCase(L"Bit32", L"Bit\x13\x12"));
  EXPECT_FALSE(Korb::equalsNoCase(L"\u00e9", L"\u00c9"));
  EXPECT_EQ(Korb::upperAscii(L"abc\u00e9"), L"ABC\u00e9");
}

// Bytes that are no UTF-8, each refused at the offset of its first byte; the lenient decoder makes
// each bad byte U+FFFD, so that an overlong "." or "/" never becomes one.
TEST(HostText, StrictDecodingRefusesWhatIsNoUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t badAt;
  } cases[] = {
      {"overlong dot dot slash", "\xc0\xae\xc0\xae\xc0\xaf", 0},
      {"overlong NUL", "a\xc0\x80", 1},
      {"overlong in three bytes", "ab\xe0\x80\xaf", 2},
      {"overlong in four bytes", "\xf0\x80\x80\xaf", 0},
      {"high surrogate", "x\xed\xa0\x80", 1},
      {"low surrogate", "\xed\xbf\xbf", 0},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 0},
      {"five-byte lead", "\xf8\x88\x80\x80\x80", 0},
      {"stray continuation", "ok\x80", 2},
      {"cut at the end", "\xe6\x97", 0},
      {"continuation missing",
       "\xe6"
       "a\xa5",
       0},
      {"0xFF", "\xff", 0},
  };
  for (const auto& c : cases) {
    // No case expects 99, so a decoder that leaves the offset unset is caught.
    std::size_t badAt = 99;
    EXPECT_FALSE(Korb::decodeUtf8(c.bytes, &badAt).has_value()) << c.name;
    EXPECT_EQ(badAt, c.badAt) << c.name;
    const std::wstring lenient = Korb::fromUtf8(c.bytes);
    EXPECT_NE(lenient.find(L'\uFFFD'), std::wstring::npos) << c.name;
    EXPECT_EQ(lenient.find_first_of(L"./"), std::wstring::npos) << c.name;
  }
  // Six bad bytes give six replacements, not one for each two-byte sequence.
  EXPECT_EQ(Korb::fromUtf8("\xc0\xae\xc0\xae\xc0\xaf"), std::wstring(6, L'\uFFFD'));
}

TEST(HostText, StrictDecodingTakesEveryCodePointAtItsEdges) {
  // The last and first code points of each encoded length, and the neighbours of the surrogate
  // range, U+D7FF and U+E000.
  const std::wstring edges = L"\u007f\u0080\u07ff\u0800\ud7ff\ue000\uffff\U00010000\U0010FFFF";
  EXPECT_EQ(Korb::decodeUtf8(Korb::toUtf8(edges)), edges);
  // Empty input is valid and gives an empty text, which is not the same as no value.
  EXPECT_EQ(Korb::decodeUtf8(""), std::wstring());
}
