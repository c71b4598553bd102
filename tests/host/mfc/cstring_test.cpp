// MFC's wide string: formatting with the Windows %s, strings of the current resource handle, and
// the edges of its searching and cutting.
#include "hostapi/mfc/cstring.h"

#include <gtest/gtest.h>

#include "tests/host/mfc/ui_test_support.h"

namespace {

// In a wide format string the Windows %s takes a wide string, where standard C would read a narrow
// one. %5.2f pads 0.40 to five characters, hence the two spaces after the comma.
TEST(CStringText, FormatGivesPercentSTheWindowsMeaning) {
  CString name = L"Mat\u00E9riau";
  CString text;
  text.Format(L"%s has %d maps, %5.2f s", name.GetString(), 3, 0.4);
  EXPECT_EQ(text, L"Mat\u00E9riau has 3 maps,  0.40 s");
  text.AppendFormat(L" [%s]", static_cast<LPCTSTR>(name));
  EXPECT_EQ(text.Right(11), L" [Mat\u00E9riau]");
}

TEST(CStringText, CutsAndSearchesStayWithinTheText) {
  // Seventeen characters: the backslashes sit at 2 and 6, the dot at 13. Counts and starts beyond
  // the text are cut to it, and a search from 14 misses the dot.
  const CString path = L"C:\\out\\render.png";
  EXPECT_EQ(path.Left(99), path);
  EXPECT_EQ(path.Left(-1), L"");
  EXPECT_EQ(path.Mid(7), L"render.png");
  EXPECT_EQ(path.Mid(7, 99), L"render.png");
  EXPECT_EQ(path.Mid(99), L"");
  EXPECT_EQ(path.Right(3), L"png");
  EXPECT_EQ(path.ReverseFind(L'\\'), 6);
  EXPECT_EQ(path.Find(L'.', 14), -1);
  EXPECT_EQ(path.Find(L"out"), 3);
  EXPECT_EQ(path.Find(L'x', 99), -1);
  EXPECT_EQ(path.FindOneOf(L".\\"), 2);
  EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
  EXPECT_LT(CString(L"ab").CompareNoCase(L"ABC"), 0);
}

TEST(CStringText, EditsAnswerWhatTheyDid) {
  CString text = L"*.jpeg;*.jpg";
  EXPECT_EQ(text.Remove(L'*'), 2);
  EXPECT_EQ(text, L".jpeg;.jpg");
  // The text put in is not searched again, so each dot doubles once. Delete and Insert answer the
  // new length: 12 - 2 = 10, then 11 with the mark appended, because 99 is cut to the end.
  EXPECT_EQ(text.Replace(L".", L".."), 2);
  EXPECT_EQ(text, L"..jpeg;..jpg");
  EXPECT_EQ(text.Replace(L"", L"x"), 0);
  EXPECT_EQ(text.Delete(0, 2), 10);
  EXPECT_EQ(text.Insert(99, L'!'), 11);
  EXPECT_EQ(text, L"jpeg;..jpg!");
  CString padded = L"  a b  ";
  EXPECT_EQ(padded.Trim(), L"a b");
  CString stars = L"**x**";
  EXPECT_EQ(stars.TrimLeft(L"*"), L"x**");
}

TEST(CStringText, TokenizeWalksThroughTheTokensAndEndsWithMinusOne) {
  const CString text = L";a;;b;";
  int start = 0;
  std::vector<std::wstring> tokens;
  // The condition judges the token just fetched: start turns -1 only when a call finds nothing
  // more, so "b" is still kept. Empty tokens between separators are skipped.
  for (CString token = text.Tokenize(L";", start); start >= 0; token = text.Tokenize(L";", start)) {
    tokens.push_back(token.str());
  }
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(start, -1);
}

TEST(CStringText, ABufferEndsAtItsFirstNullWhenReleased) {
  CString text = L"abc";
  wchar_t* buffer = text.GetBuffer(10);
  // ReleaseBuffer without a length measures up to this null; with a length, as below, it takes the
  // given one.
  buffer[1] = 0;
  text.ReleaseBuffer();
  EXPECT_EQ(text, L"a");
  wchar_t* set = text.GetBufferSetLength(2);
  set[1] = L'z';
  text.ReleaseBuffer(2);
  EXPECT_EQ(text.GetLength(), 2);
}

class CStringResourceTest : public UiTest::Fixture {};

TEST_F(CStringResourceTest, LoadStringReadsTheCurrentResourceHandle) {
  UiTest::TestResourceLibrary library(nlohmann::json{{"strings", {{"3641", "The folder does not exist."}}}});
  CString text;
  EXPECT_TRUE(text.LoadString(3641));
  EXPECT_EQ(text, L"The folder does not exist.");
  // A failed load empties the string instead of leaving the previous text in it.
  EXPECT_FALSE(text.LoadString(3642));
  EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
