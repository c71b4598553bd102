// What the host gives the sun properties: the colour dialog answered by script, time zone
// descriptions, dates and times in the user's locale, and angles and numbers in the drawing's units.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/units_format.h"
#include "hostapi/ed/time_zones.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/ui/true_color_dialog.h"
#include "hostapi/win/locale_format.h"

namespace {

using Korb::Testkit::DialogAction;
using Korb::Testkit::UiDriver;

// Checks four services by calling them directly and comparing the answer with a table or a
// literal: the colour dialog, time zone descriptions, locale formatting and unit formatting. The
// tests share no state, and the colour test alone starts a host session, since it needs a dialog
// to be driven. Refused input is checked beside accepted input in each of them.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

TEST(HostColorDialog, TakesTrueColorsAndIndicesAndRefusesTheRest) {
  Korb::Testkit::HostSession session;
  struct Case {
    const wchar_t* typed;
    bool confirmed;
    NyCmColor chosen;
  };
  // Spaces around an index are ignored. A component above 255, index 0 and a colour name are
  // refused, and those rows expect the starting colour back.
  const Case cases[] = {{L"10,20,30", true, NyCmColor::fromRGB(10, 20, 30)},
                        {L" 7 ", true, NyCmColor::fromIndex(7)},
                        {L"300,0,0", false, NyCmColor::fromRGB(1, 2, 3)},
                        {L"0", false, NyCmColor::fromRGB(1, 2, 3)},
                        {L"red", false, NyCmColor::fromRGB(1, 2, 3)}};
  for (const Case& c : cases) {
    // The answer is queued before the call because the dialog runs inside it. A refused value
    // leaves the dialog open after OK, so it is cancelled there to let the call return.
    UiDriver::instance().answerDialog([&c](Korb::Testkit::DialogUser& user) {
      user.setText(kNyTrueColorFieldId, c.typed);
      user.ok();
      if (user.isOpen()) user.cancel();
    });
    // A refusal also raises a message box, whose answer must be waiting beforehand.
    if (!c.confirmed) UiDriver::instance().answerMessageBox(IDOK);
    NyCmColor color = NyCmColor::fromRGB(1, 2, 3);
    EXPECT_EQ(nyedSetColorDialogTrueColor(color), c.confirmed) << c.typed;
    EXPECT_EQ(color, c.chosen) << c.typed;
  }
}

TEST(HostTimeZones, DescribedByCodeOrByTheirOffset) {
  struct Case {
    int code;
    bool known;
    const wchar_t* description;
  };
  // Codes are hours times 1000, so 5750 is 5.75 hours, or 05:45. 3250 is 03:15, which has no named
  // zone and gets the offset alone.
  const Case cases[] = {{-8000, true, L"(UTC-08:00) Pacific Time (US & Canada)"},
                        {5500, true, L"(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi"},
                        {5750, true, L"(UTC+05:45) Kathmandu"},
                        {0, true, L"(UTC) Coordinated Universal Time"},
                        {3250, true, L"(UTC+03:15)"},
                        {14001, false, L""},
                        {-12001, false, L""}};
  for (const Case& c : cases) {
    std::wstring description;
    EXPECT_EQ(nyedGetTimeZoneDescription(c.code, description), c.known) << c.code;
    EXPECT_EQ(description, c.description) << c.code;
  }
}

TEST(HostLocale, ShortDatesAndTimesOfTheUser) {
  wchar_t text[64];
  // The third field is the day of the week, with 0 for Sunday, and the day of the month follows
  // it.
  const SYSTEMTIME afternoon{2026, 6, 0, 21, 15, 5, 9, 0};
  ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &afternoon, nullptr, text, 64), 0);
  EXPECT_STREQ(text, L"6/21/2026");
  ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &afternoon, nullptr, text, 64), 0);
  EXPECT_STREQ(text, L"Sunday, June 21, 2026");
  ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &afternoon, nullptr, text, 64), 0);
  EXPECT_STREQ(text, L"3:05 PM");
  const SYSTEMTIME midnight{2026, 1, 0, 1, 0, 0, 0, 0};
  ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &midnight, nullptr, text, 64), 0);
  EXPECT_STREQ(text, L"12:00:00 AM");
  // 30 February is no date, so formatting fails with 0.
  const SYSTEMTIME none{2026, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &none, nullptr, text, 64), 0);
  // "6/21/2026" has nine characters and needs ten with its terminator: five are too few, and a
  // size of 0 asks for the length.
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &afternoon, nullptr, text, 5), 0);
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &afternoon, nullptr, nullptr, 0), 10);
}

TEST(HostUnits, AnglesAndRealsInTheDrawingsUnits) {
  struct Case {
    double value;
    int unit;
    int precision;
    bool angle;
    const wchar_t* text;
  };
  // The unit number means different things for angles and reals: 1 gives degrees and minutes for
  // an angle but scientific notation for a real. Precision 4 adds the seconds to 45d30'. -0.00001
  // rounds to zero at four places and must lose its minus sign.
  const Case cases[] = {{45.5 * kPi / 180, 0, 1, true, L"45.5"},
                        {45.5 * kPi / 180, 1, 1, true, L"45d30'"},
                        {45.5 * kPi / 180, 1, 4, true, L"45d30'0\""},
                        {kPi / 2, 2, 0, true, L"100g"},
                        {1.0, 3, 4, true, L"1.0000r"},
                        {-0.00001, 2, 4, false, L"0.0000"},
                        {-0.6143, 2, 4, false, L"-0.6143"},
                        {15.0, 1, 2, false, L"1.50E+01"}};
  for (const Case& c : cases) {
    std::wstring text;
    const Korb::ErrorStatus es = c.angle ? nydbAngToS(c.value, c.unit, c.precision, text)
                                         : nydbRToS(c.value, c.unit, c.precision, text);
    EXPECT_EQ(es, Korb::eOk);
    EXPECT_EQ(text, c.text) << c.value << " " << c.unit;
  }
  std::wstring text;
  // Unit 5 for an angle and precision 9 for a real are both refused as invalid input.
  EXPECT_EQ(nydbAngToS(1.0, 5, 0, text), Korb::eInvalidInput);
  EXPECT_EQ(nydbRToS(1.0, 2, 9, text), Korb::eInvalidInput);
}
