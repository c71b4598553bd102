// The word-wrapping tooltip: the line width follows the longest word, and wrapping always moves on.
#include "lighting/xc_tooltip.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> linesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wstringstream in(text);
  for (std::wstring line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(XCToolTipWrap, TheLongestWordSetsTheWidthButNeverBelow24) {
  const std::wstring longWord(30, L'w');
  EXPECT_EQ(TooltipLineWidth(L"a " + longWord + L" b"), 30);
  EXPECT_EQ(TooltipLineWidth(L"short words only here."), 24);
  EXPECT_EQ(TooltipLineWidth(L"1234 5678"), 24);  // no letter at all
  EXPECT_EQ(TooltipLineWidth(L"   x"), 24);       // the letter is the last character
}

TEST(XCToolTipWrap, LinesBreakAfterTheLastSpaceWithinTheWidth) {
  const std::wstring text = L"Lists the lights of the drawing's model space; select lights here";
  const std::vector<std::wstring> lines = linesOf(WrapTooltipText(text));
  ASSERT_GT(lines.size(), 1u);
  for (const std::wstring& line : lines) EXPECT_LE(line.size(), 24u) << std::string(line.begin(), line.end());
  std::wstring joined;
  for (const std::wstring& line : lines) joined += line;
  EXPECT_EQ(joined, text);  // only breaks were added
  const std::wstring wide = std::wstring(30, L'w') + L" and then some more words to wrap";
  for (const std::wstring& line : linesOf(WrapTooltipText(wide))) EXPECT_LE(line.size(), 31u);
}

TEST(XCToolTipWrap, ARunWithoutASpaceBreaksAtTheWidthAndGoesOn) {
  // One word of 51 characters: its counted length (the last character is not) is 50, the width.
  const std::wstring word = L"A" + std::wstring(50, L'b');
  EXPECT_EQ(linesOf(WrapTooltipText(word)), (std::vector<std::wstring>{word.substr(0, 50), L"b"}));
  // Many runs without spaces still end: every break moves past the one before.
  const std::wstring text = L"Word " + std::wstring(200, L'c');
  const std::vector<std::wstring> lines = linesOf(WrapTooltipText(text));
  std::wstring joined;
  for (const std::wstring& line : lines) joined += line;
  EXPECT_EQ(joined, text);
  EXPECT_EQ(lines.front(), L"Word ");
}

}  // namespace
