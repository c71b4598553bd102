// The host's command-line prompts answered from the input queue.
#include "hostapi/ed/prompts.h"

#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/result_codes.h"

namespace {

using Korb::Testkit::HostSession;

using Korb::Testkit::type;

// Feeds typed lines to the integer, keyword and point prompts and checks the status, the value and
// what was printed. An answer that breaks a rule is refused and the next queued line is read, so
// here "abc", "0" and "-3" are used up before 12 is taken. The rules and keywords given to
// nyedInitGet serve the next prompt only.
TEST(Prompts, IntegerWithRulesAndRePrompts) {
  HostSession host;
  type({L"abc", L"0", L"-3", L"12"});
  nyedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
  int value = 0;
  EXPECT_EQ(nyedGetInt(L"Width: ", &value), RTNORM);
  EXPECT_EQ(value, 12);
  const std::wstring said = Korb::Testkit::transcript();
  EXPECT_NE(said.find(L"Requires an integer value."), std::wstring::npos);
  EXPECT_NE(said.find(L"Value must be positive and nonzero."), std::wstring::npos);
}

TEST(Prompts, EnterCancelAndTheRulesLastOnePrompt) {
  HostSession host;
  int value = 5;
  type({L""});
  EXPECT_EQ(nyedGetInt(L"Width <5>: ", &value), RTNONE);
  type({L"^C"});
  EXPECT_EQ(nyedGetInt(L"Width: ", &value), RTCAN);
  EXPECT_EQ(nyedGetInt(L"Width: ", &value), RTCAN);  // nothing left to read
  nyedInitGet(RSG_NONULL, nullptr);
  type({L"", L"7"});
  EXPECT_EQ(nyedGetInt(L"Width: ", &value), RTNORM);
  type({L""});
  EXPECT_EQ(nyedGetInt(L"Width: ", &value), RTNONE);  // the rule held for one prompt only
  // The Enter that gave RTNONE left the variable alone, so it still holds the earlier answer.
  EXPECT_EQ(value, 7);
}

TEST(Prompts, KeywordsByNameShortFormBeginningAndGlobalName) {
  HostSession host;
  struct Case {
    const wchar_t* typed;
    int status;
    const wchar_t* keyword;
  };
  const Case cases[] = {
      {L"Draft", RTNORM, L"Draft"},    {L"d", RTNORM, L"Draft"},    {L"hi", RTNORM, L"High"},
      {L"_Medium", RTNORM, L"Medium"}, {L"MED", RTNORM, L"Medium"}, {L"", RTNONE, L""},
  };
  for (const Case& c : cases) {
    // The keywords last for one prompt, so they are given again for each case.
    nyedInitGet(0, L"Draft Medium High _Draft Medium High");
    type({c.typed});
    // A start value that is no keyword shows that Enter clears the string and does not merely
    // leave it.
    std::wstring keyword = L"unchanged";
    EXPECT_EQ(nyedGetKword(L"Preset: ", &keyword), c.status) << c.typed;
    EXPECT_EQ(keyword, c.keyword) << c.typed;
  }
  // The capitals are the short form, so "le" is LargEr although it does not begin that word.
  nyedInitGet(0, L"Large LargEr");
  type({L"lar", L"le"});  // "lar" begins both: asked again
  std::wstring keyword;
  EXPECT_EQ(nyedGetKword(L"Size: ", &keyword), RTNORM);
  EXPECT_EQ(keyword, L"LargEr");
}

TEST(Prompts, IntegerPromptTakesAKeyword) {
  HostSession host;
  nyedInitGet(0, L"Window Viewport");
  type({L"v"});
  int value = 0;
  EXPECT_EQ(nyedGetInt(L"Destination: ", &value), RTKWORD);
  // RTKWORD says only that a keyword was typed; which one is fetched separately, in full.
  std::wstring keyword;
  nyedGetInput(&keyword);
  EXPECT_EQ(keyword, L"Viewport");
}

TEST(Prompts, PointsTakeTheBasePointsElevation) {
  HostSession host;
  // "1,2" has no z and takes 9 from the base point, "x" is refused and asked again, and "4,5,6"
  // keeps its own 6.
  type({L"1,2", L"x", L"4,5,6"});
  ads_point base = {0, 0, 9};
  ads_point p = {};
  EXPECT_EQ(nyedGetPoint(base, L"First corner: ", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[2], 9);
  EXPECT_EQ(nyedGetCorner(base, L"Other corner: ", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], 4);
  EXPECT_DOUBLE_EQ(p[2], 6);
}

}  // namespace
