// The sun's date dialog: double clicks on the steered clock, the day written with the hour kept, and
// the dialog fitted to its calendar.
#include "lighting/light_calendar_dlg.h"

#include <gtest/gtest.h>

#include <chrono>

#include "host/mfc/calendar_clicks.h"
#include "host/mfc/message_queue.h"
#include "host/testkit/host_clock_control.h"
#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/scene/sun.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/viewport_monitor.h"

namespace {

using namespace std::chrono_literals;
using Korb::Testkit::DialogUser;

// SYSTEMTIME lists its fields as year, month, day of week, day, hour, so the 0 after the month is
// the unused day of week. The hour is 12 on purpose different from the 15 that the tests expect of
// the sun, which shows whether a click's own time leaks into it.
SYSTEMTIME day(int month, int dayOfMonth) {
  return SYSTEMTIME{2026, static_cast<WORD>(month), 0, static_cast<WORD>(dayOfMonth), 12, 0, 0, 0};
}

class SunDateDialog : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx")); }
  // The monitor outlives a test unless it is destroyed, and the next test would then start with
  // one that belongs to an earlier session.
  void TearDown() override { NyViewportMonitor::destroy(); }

  NyDbDate sunDate() {
    NyDbObjectId id;
    EXPECT_EQ(NyViewportMonitor::getActiveSun(id, true), 0);
    NyDbObjectPointer<NyDbSun> sun(id, NyDb::kForRead);
    return sun->dateTime();
  }

  // Runs the dialog with the user's steps; whether it ended confirmed.
  bool run(const std::function<void(HWND calendar, Korb::Testkit::FrozenHostClock&)>& steps) {
    // Time stands still here unless a step calls wait(), so two clicks in a row count as
    // simultaneous however slowly the test runs.
    Korb::Testkit::FrozenHostClock clock;
    bool open = true;
    Korb::Testkit::UiDriver::instance().answerDialog([&](DialogUser& user) {
      steps(user.control(kLightCalendarControlId), clock);
      // A confirmed dialog has closed itself by now, so being open is read before the cancel
      // below. As open starts true, a dialog that never appeared also counts as not confirmed.
      open = user.isOpen();
      if (open) user.cancel();
    });
    ShowSunDateCalendar();
    return !open;
  }

  // The clock moves on in steps of the dialog's timer, which fires at each.
  static void wait(Korb::Testkit::FrozenHostClock& clock, std::chrono::milliseconds time) {
    // 600ms makes six steps, and a time that is no multiple of 100ms is rounded up. Pumping after
    // each step lets the dialog see every tick; one long jump would let it see a single one.
    for (auto waited = 0ms; waited < time; waited += 100ms) {
      clock.advance(100ms);
      Korb::MessageQueue::instance().pump();
    }
  }

  Korb::Testkit::HostSession session;
};

}  // namespace

TEST_F(SunDateDialog, ADoubleClickOnADayWritesItAndKeepsTheHour) {
  EXPECT_TRUE(run([](HWND calendar, auto&) {
    Korb::clickCalendarDay(calendar, day(3, 5));
    Korb::clickCalendarDay(calendar, day(3, 5));
  }));
  const NyDbDate date = sunDate();
  EXPECT_EQ(date.month(), 3);
  EXPECT_EQ(date.day(), 5);
  EXPECT_EQ(date.hour(), 15);
}

TEST_F(SunDateDialog, ClicksThatAreNoDoubleClickChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(HWND, Korb::Testkit::FrozenHostClock&)> steps;
  };
  const Case cases[] = {
      {"two days",
       [](HWND c, auto&) { Korb::clickCalendarDay(c, day(3, 5)), Korb::clickCalendarDay(c, day(3, 6)); }},
      {"past the double-click time",
       [](HWND c, auto& clock) {
         Korb::clickCalendarDay(c, day(3, 5));
         wait(clock, 600ms);
         Korb::clickCalendarDay(c, day(3, 5));
       }},
      {"past the second", [](HWND c, auto& clock) {
         Korb::clickCalendarDay(c, day(3, 5));
         wait(clock, 1200ms);
         Korb::clickCalendarDay(c, day(3, 5));
       }}};
  // Each case cancels, so the next one starts again from the sun's June date; a day written by
  // mistake would show as month 3.
  for (const Case& c : cases) {
    EXPECT_FALSE(run(c.steps)) << c.what;
    EXPECT_EQ(sunDate().month(), 6) << c.what;
  }
}

// The first two clicks lie 600ms apart and do not pair. The click on the 2nd then starts a new
// count, and its partner 200ms later confirms, so day 2 is written and not day 1.
TEST_F(SunDateDialog, AfterALateSecondClickTheNextClickCountsAsAFirst) {
  EXPECT_TRUE(run([](HWND calendar, auto& clock) {
    Korb::clickCalendarDay(calendar, day(4, 1));
    wait(clock, 600ms);
    Korb::clickCalendarDay(calendar, day(4, 1));  // too late: the count starts again
    Korb::clickCalendarDay(calendar, day(4, 2));
    wait(clock, 200ms);
    Korb::clickCalendarDay(calendar, day(4, 2));
  }));
  EXPECT_EQ(sunDate().day(), 2);
}

TEST_F(SunDateDialog, ClicksOutsideTheDaysNeverConfirm) {
  EXPECT_FALSE(run([](HWND calendar, auto&) {
    RECT placed{};
    GetWindowRect(calendar, &placed);
    for (int i = 0; i < 2; ++i) {
      // The notice below names 9 May as selected, so the position of the pointer is all that tells
      // this click from one on a day.
      SetCursorPos(placed.left + 20, placed.top + 5);  // the title of the calendar, where its month is shown
      NMSELCHANGE change{};
      change.nmhdr = NMHDR{calendar, kLightCalendarControlId, MCN_SELECT};
      change.stSelStart = change.stSelEnd = day(5, 9);
      SendMessageW(GetParent(calendar), WM_NOTIFY, kLightCalendarControlId,
                   reinterpret_cast<LPARAM>(&change));
    }
  }));
}

TEST_F(SunDateDialog, OpensOnTheSunsDayAndFitsItsCalendar) {
  run([](HWND calendar, auto&) {
    // Messages still waiting from the opening are handled first, so the selection and the sizes
    // are read once the dialog has settled.
    Korb::MessageQueue::instance().pump();
    SYSTEMTIME shown{};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown.wMonth, 6);
    EXPECT_EQ(shown.wDay, 21);
    RECT needed{}, calendarRect{}, client{};
    SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&needed));
    GetWindowRect(calendar, &calendarRect);
    GetClientRect(GetParent(calendar), &client);
    // The minimum rectangle starts at 0,0, so its right and bottom are the width and height
    // needed. The client area has the same width and 5 pixels more height.
    EXPECT_EQ(calendarRect.right - calendarRect.left, needed.right);
    EXPECT_EQ(client.bottom, needed.bottom + 5);
    EXPECT_EQ(client.right, needed.right);
  });
}

TEST_F(SunDateDialog, InPreviewModeTheDayGoesToThePreviewSun) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  // The mode has to be set before the dialog runs, since it decides which sun receives the day.
  service->setMode(NyDovraneDbService::kPreviewMode);
  EXPECT_TRUE(run([](HWND calendar, auto&) {
    Korb::clickCalendarDay(calendar, day(8, 8));
    Korb::clickCalendarDay(calendar, day(8, 8));
  }));
  NyDbObjectId previewSun;
  service->previewSunId(previewSun);
  {
    NyDbObjectPointer<NyDbSun> sun(previewSun, NyDb::kForRead);
    ASSERT_EQ(sun.openStatus(), Korb::eOk);
    EXPECT_EQ(sun->dateTime().month(), 8);
  }
  // Back in document mode, sunDate() reads the drawing's sun, whose June date proves that the 8
  // August written above went to the preview sun alone.
  service->setMode(NyDovraneDbService::kDocumentMode);
  EXPECT_EQ(sunDate().month(), 6);
  NySkyBgPreviewSrv::destroy();
}
