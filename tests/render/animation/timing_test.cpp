// Frame rate, number of frames and duration kept in step, by rule and in the dialog.
#include "render/animation/frame_timing.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;
using Korb::Testkit::DialogAction;

// The count is rate times duration, rounded up, with a small tolerance. 24 x 1.01 = 24.24 gives
// 25, but 25 x 2.20 comes out a hair above 55 in binary floating point and must stay 55. The last
// two cases at rate 3 bound the tolerance: 0.9999 gives 1 and 1.00002 already gives 2. Negative,
// empty and unreadable durations give 0.
TEST(FrameTiming, FramesForDurationRoundUpOnlyRealFractions) {
  struct Case {
    int rate;
    const wchar_t* duration;
    long long frames;
  };
  const Case cases[] = {
      {30, L"2.5", 75},   {24, L"1.01", 25}, {25, L"2.20", 55},   {30, L"8.30", 249}, {30, L"1", 30},
      {25, L"0.01", 1},   {60, L"0.001", 1}, {30, L" 4.00", 120}, {7, L"0.1", 1},     {3, L"0.3333", 1},
      {3, L"0.33334", 2}, {30, L"-2", 0},    {30, L"", 0},        {30, L"abc", 0},    {60, L"0.1", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framesForDuration(c.rate, c.duration), c.frames) << c.rate << " x " << Korb::toUtf8(c.duration);
  }
  // About 6 x 10^12 frames would not fit 32 bits. The result must still compare as too large, so
  // that the limit can be applied to it.
  EXPECT_GT(framesForDuration(60, L"99999999999"), kMaxStoredFrames);
}

// Reading skips blanks, takes a sign and stops at the first character that is no digit. Text that
// does not start with a number gives 0, the same as a typed 0.
TEST(FrameTiming, LeadingIntegerReadsTheFirstDigits) {
  EXPECT_EQ(leadingInteger(L"25fps"), 25);
  EXPECT_EQ(leadingInteger(L"  -3"), -3);
  EXPECT_EQ(leadingInteger(L"x1"), 0);
  EXPECT_EQ(leadingInteger(L"7.9"), 7);
}

// Types into one edit and moves on, so that the edit validates as it loses the focus.
void typeAndLeave(DialogUser& user, int id, const std::wstring& value, int next = IDC_CORNER_DECELERATION) {
  user.setText(id, value);
  ::SetFocus(user.control(next));
}

TEST_F(AniPath, RateAndDurationGiveTheFrames) {
  struct Case {
    const wchar_t* rate;
    const wchar_t* duration;
    const wchar_t* frames;
    const wchar_t* shownDuration;
  };
  // The shown duration is worked out again from the whole number of frames. 25 x 0.01 = 0.25
  // rounds up to 1 frame, and 1 / 25 shows as 0.04 instead of the typed 0.01.
  const Case cases[] = {{L"25", L"2.20", L"55", L" 2.20"},
                        {L"30", L"8.30", L"249", L" 8.30"},
                        {L"30", L"2.5", L"75", L" 2.50"},
                        {L"25", L"0.01", L"1", L" 0.04"}};
  for (const Case& c : cases) {
    answer([&](DialogUser& user) {
      // The rate is entered and left first, so that the duration is turned into frames at the new
      // rate.
      typeAndLeave(user, IDC_FRAME_RATE, c.rate);
      typeAndLeave(user, IDC_DURATION, c.duration);
      EXPECT_EQ(text(user, IDC_FRAMES), c.frames) << Korb::toUtf8(c.duration);
      EXPECT_EQ(text(user, IDC_DURATION), c.shownDuration);
      user.cancel();
    });
    runAniPath();
  }
}

TEST_F(AniPath, FramesGiveTheDuration) {
  answer([&](DialogUser& user) {
    typeAndLeave(user, IDC_FRAME_RATE, L"25");
    typeAndLeave(user, IDC_FRAMES, L"10");
    // 10 frames at 25 a second last 0.40 seconds.
    EXPECT_EQ(text(user, IDC_DURATION), L" 0.40");
    user.cancel();
  });
  runAniPath();
}

// The drawing keeps the count in 16 bits, so 65535 is the most it can hold. At the default rate of
// 30 that lasts 2184.50 seconds. The limit also holds when the count comes from a duration: 5000 x
// 30 = 150000 is cut down and brings the second message.
TEST_F(AniPath, AFrameCountBeyondWhatTheDrawingKeepsIsCutDownWithAMessage) {
  answer([&](DialogUser& user) {
    typeAndLeave(user, IDC_FRAMES, L"70000");
    EXPECT_EQ(text(user, IDC_FRAMES), L"65535");
    EXPECT_EQ(text(user, IDC_DURATION), L"2184.50");
    typeAndLeave(user, IDC_DURATION, L"5000");
    EXPECT_EQ(text(user, IDC_FRAMES), L"65535");
    user.cancel();
  });
  runAniPath();
  const auto& boxes = UiDriver::instance().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Korb::formatText(string(IDS_TOO_MANY_FRAMES).c_str(), 65535));
}

TEST_F(AniPath, AnInvalidFrameRateIsRefusedUnlessLeavingThroughCancel) {
  // One rate too low, one too high and one without digits. Each run brings one message and puts
  // the 30 back; the messages add up over the three runs, hence the 3 below.
  for (const wchar_t* rate : {L"0", L"61", L"fast"}) {
    answer([&](DialogUser& user) {
      typeAndLeave(user, IDC_FRAME_RATE, rate);
      EXPECT_EQ(text(user, IDC_FRAME_RATE), L"30");
      EXPECT_EQ(text(user, IDC_FRAMES), L"30");
      user.cancel();
    });
    runAniPath();
  }
  const auto& boxes = UiDriver::instance().messageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, string(IDS_INVALID_FRAME_RATE));
  // The type also carries the button flags, so the icon bits are masked out before the comparison.
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);

  // Forgets the three messages collected above, which would otherwise fail the check for none at
  // the end.
  UiDriver::instance().reset();
  answer([&](DialogUser& user) {
    // The invalid 0 is still in the edit when Cancel is pressed, and it must bring no message.
    user.setText(IDC_FRAME_RATE, L"0");
    user.cancel();
  });
  runAniPath();
  EXPECT_TRUE(UiDriver::instance().messageBoxes().empty());
}

TEST_F(AniPath, DurationSpinStepsWholeSecondsFromOne) {
  answer([&](DialogUser& user) {
    user.setText(IDC_DURATION, L"1.7");
    // Stepping down from 1.7 would leave the range that starts at one second, so the text stays as
    // typed. Stepping up goes to the whole second 2 and not to 2.7.
    user.spin(IDC_DURATION_SPIN, false);
    EXPECT_EQ(text(user, IDC_DURATION), L"1.7");
    user.spin(IDC_DURATION_SPIN, true);
    EXPECT_EQ(text(user, IDC_DURATION), L"2");
    ::SetFocus(user.control(IDC_CORNER_DECELERATION));
    // The frames are compared after the focus has moved on: 2 seconds at 30 a second give 60.
    EXPECT_EQ(text(user, IDC_FRAMES), L"60");
    user.cancel();
  });
  runAniPath();
}

}  // namespace

namespace {

using namespace AniPathTest;

// A negative duration gives no frames, so it does not replace the count. The 30 frames stay and
// the duration is worked out from them again, 30 / 30 = 1.00, without a message being needed from
// the user's side.
TEST_F(AniPath, ANegativeDurationIsTakenBackFromTheFrames) {
  answer([&](DialogUser& user) {
    user.setText(IDC_DURATION, L"-3");
    ::SetFocus(user.control(IDC_REVERSE));
    EXPECT_EQ(text(user, IDC_DURATION), L" 1.00");
    EXPECT_EQ(text(user, IDC_FRAMES), L"30");
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, OkWithAnInvalidFrameRateWritesNothing) {
  addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  answer([&](DialogUser& user) {
    user.choose(IDC_TARGET_LINK, string(IDS_NO_TARGET));
    user.setText(IDC_FRAME_RATE, L"75");
    EXPECT_FALSE(user.ok());  // the rate is refused as the focus leaves it, and the focus goes back
    EXPECT_EQ(text(user, IDC_FRAME_RATE), L"30");
    user.cancel();
  });
  runAniPath();
  NyDbDictionary* motionPaths = nullptr;
  // The last argument is false so that the check does not create the dictionary it looks for.
  // Success with a null pointer means that the drawing has none, so the refused OK stored no
  // motion path.
  ASSERT_EQ(nydbGetMotionPathDictionary(database(), motionPaths, NyDb::kForRead, false), Korb::eOk);
  EXPECT_EQ(motionPaths, nullptr);
}

}  // namespace
