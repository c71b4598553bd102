// The host's message queue: posted messages, timers on the host clock, idle callbacks, message
// filters and PreTranslateMessage, and keys pressed by a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ed/input_queue.h"
#include "host/ed/prompt_input.h"
#include "host/mfc/message_queue.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/host_clock_control.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/message_hooks.h"
#include "hostapi/mfc/wnd.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

// Shared at file level because the thread timer, idle and filter callbacks are plain functions
// without an object; SetUp empties it for each test.
std::vector<std::wstring> events;
DWORD origin = 0;  // the frozen host clock at the start of a test

// Gives times relative to the start of the test, so the expected texts do not depend on the
// clock's starting value.
std::wstring at(DWORD time) {
  return L" at " + std::to_wstring(time - origin);
}

class TimerWindow : public CWnd {
 public:
  std::vector<std::wstring> heard;
  // The id of a timer that OnTimer stops at its first firing; 0 stands for none.
  UINT_PTR oneShot = 0;

 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    heard.push_back(L"timer " + std::to_wstring(id) + at(GetTickCount()));
    if (id == oneShot) {
      // A timer repeats until it is killed: without this, timer 2 with its 450 ms would be heard
      // again at 900.
      KillTimer(id);
    }
  }
  afx_msg LRESULT OnPosted(WPARAM wParam, LPARAM) {
    heard.push_back(L"posted " + std::to_wstring(wParam));
    if (wParam == 1) {
      PostMessage(WM_APP + 1, 3);  // posted from a handler: handled in the same pump
    }
    return 0;
  }
  afx_msg void OnKeyDown(UINT key, UINT, UINT) { heard.push_back(L"key " + std::to_wstring(key)); }
  BOOL PreTranslateMessage(MSG* message) override {
    // Returning true ends the message here, so OnPosted does not hear of 99.
    return message->message == WM_APP + 1 && message->wParam == 99;  // used up before the window
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWindow, CWnd)
ON_WM_TIMER()
ON_MESSAGE(WM_APP + 1, &TimerWindow::OnPosted)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void onThreadTimer(HWND window, UINT message, UINT_PTR id, DWORD time) {
  // A thread timer comes with no window and with WM_TIMER; anything else adds " wrong" to the line
  // and fails the comparison.
  events.push_back(L"thread timer " + std::to_wstring(id) + at(time) +
                   (window == nullptr && message == WM_TIMER ? L"" : L" wrong"));
  // Stops the repeat, which would otherwise come at 400, still inside the 500 ms the test
  // advances.
  KillTimer(nullptr, id);
}

void onIdle() {
  events.push_back(L"idle");
}

// True uses the message up, so F1 does not reach the focused window; other messages pass.
bool f1Filter(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_F1) {
    events.push_back(L"filter F1");
    return true;
  }
  return false;
}

class MessageLoopTest : public UiTest::Fixture {
 protected:
  void SetUp() override {
    events.clear();
    // The clock_ member is built before SetUp runs, so the time read here is already frozen.
    origin = GetTickCount();
    ASSERT_TRUE(window_.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  }
  Korb::MessageQueue& queue() { return Korb::MessageQueue::instance(); }
  Korb::Testkit::FrozenHostClock clock_;
  TimerWindow window_;
};

TEST_F(MessageLoopTest, PostedMessagesWaitForThePumpAndComeInOrder) {
  window_.PostMessage(WM_APP + 1, 1);
  window_.PostMessage(WM_APP + 1, 2);
  window_.PostMessage(WM_APP + 1, 99);
  EXPECT_TRUE(window_.heard.empty());
  // Three messages posted by the test and the one OnPosted adds while handling 1. The message 99
  // counts too, although PreTranslateMessage uses it up.
  EXPECT_EQ(queue().pump(), 4);
  EXPECT_EQ(window_.heard, (std::vector<std::wstring>{L"posted 1", L"posted 2", L"posted 3"}));
}

TEST_F(MessageLoopTest, TimersFireAtTheirTimesOnTheHostClock) {
  window_.SetTimer(1, 300);
  window_.oneShot = 2;
  window_.SetTimer(2, 450);
  queue().advanceClock(299);
  EXPECT_TRUE(window_.heard.empty());
  // 299 + 701 makes 1000. Timer 1 is due at 300, 600 and 900 within that time, and its next turn
  // at 1200 lies outside.
  queue().advanceClock(701);
  EXPECT_EQ(GetTickCount() - origin, 1000u);
  EXPECT_EQ(window_.heard, (std::vector<std::wstring>{L"timer 1 at 300", L"timer 2 at 450", L"timer 1 at 600",
                                                      L"timer 1 at 900"}));
  window_.KillTimer(1);
  queue().advanceClock(1000);
  EXPECT_EQ(window_.heard.size(), 4u);
}

TEST_F(MessageLoopTest, SettingATimerAgainRestartsIt) {
  window_.SetTimer(5, 100);
  queue().advanceClock(50);
  window_.SetTimer(5, 100);  // restarts: due at 150
  // 50 + 99 is 149, one short of the new due time; the old one at 100 has passed without a firing.
  queue().advanceClock(99);
  EXPECT_TRUE(window_.heard.empty());
  queue().advanceClock(1);
  EXPECT_EQ(window_.heard, (std::vector<std::wstring>{L"timer 5 at 150"}));
}

TEST_F(MessageLoopTest, AThreadTimerCallsItsProcedureWithANewId) {
  // Without a window the given id 0 is not used; SetTimer returns a new one, and the second call
  // gets the number after it.
  const UINT_PTR id = SetTimer(nullptr, 0, 200, &onThreadTimer);
  EXPECT_NE(id, 0u);
  EXPECT_NE(SetTimer(nullptr, 0, 200, &onThreadTimer), id);
  queue().advanceClock(500);
  EXPECT_EQ(events, (std::vector<std::wstring>{L"thread timer " + std::to_wstring(id) + L" at 200",
                                               L"thread timer " + std::to_wstring(id + 1) + L" at 200"}));
}

TEST_F(MessageLoopTest, IdleCallbacksRunWhenThePumpHasDoneItsWork) {
  EXPECT_TRUE(nyedRegisterOnIdleWinMsg(&onIdle));
  EXPECT_FALSE(nyedRegisterOnIdleWinMsg(&onIdle)) << "registered once";
  window_.PostMessage(WM_APP + 1, 2);
  queue().pump();
  EXPECT_EQ(window_.heard.size(), 1u);
  // One pump with one message brings one idle call, after the message is done.
  EXPECT_EQ(events, (std::vector<std::wstring>{L"idle"}));
  EXPECT_TRUE(nyedRemoveOnIdleWinMsg(&onIdle));
  EXPECT_FALSE(nyedRemoveOnIdleWinMsg(&onIdle));
  queue().pump();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(MessageLoopTest, AFilterSeesKeysFirstAndMayUseThemUp) {
  ::SetFocus(window_.m_hWnd);
  ASSERT_TRUE(nyedRegisterFilterWinMsg(&f1Filter));
  // The lines that start with @key are key presses and the last is ordinary input. The small f in
  // "f2" shows that the case of the key's name does not matter.
  Korb::Testkit::type({L"@key F1", L"@key f2", L"answer"});
  std::wstring line;
  // Fetching the next line works off the key presses ahead of it: the filter takes F1, and F2 goes
  // on to the focused window.
  ASSERT_TRUE(Korb::InputQueue::instance().next(line));
  EXPECT_EQ(line, L"answer");
  EXPECT_EQ(events, (std::vector<std::wstring>{L"filter F1"}));
  EXPECT_EQ(window_.heard, (std::vector<std::wstring>{L"key " + std::to_wstring(VK_F1 + 1)}));
  EXPECT_TRUE(nyedRemoveFilterWinMsg(&f1Filter));
  EXPECT_FALSE(nyedRemoveFilterWinMsg(&f1Filter));
}

TEST_F(MessageLoopTest, AKeyPressedDuringAPromptReachesTheFilterWhileThePromptWaits) {
  ASSERT_TRUE(nyedRegisterFilterWinMsg(&f1Filter));
  Korb::Testkit::type({L"@key F1", L"Medium"});
  std::wstring answer;
  // The prompt gets the text line as its answer; the key ahead of it goes to the filter and does
  // not become part of the answer.
  ASSERT_TRUE(Korb::readAnswer(L"Preset: ", answer));
  EXPECT_EQ(answer, L"Medium");
  EXPECT_EQ(events, (std::vector<std::wstring>{L"filter F1"}));
}

TEST_F(MessageLoopTest, AModuleWaitLoopPeeksAndDispatches) {
  window_.PostMessage(WM_APP + 1, 8);
  MSG message;
  // PM_NOREMOVE leaves the message in the queue, so the next call finds the same one and takes it
  // out.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.wParam, 8u);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageW(&message);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(window_.heard, (std::vector<std::wstring>{L"posted 8"}));
  window_.SetTimer(3, 10);
  queue().advanceClock(5);
  // The clock has moved 5 of the timer's 10 ms, and nothing else is waiting.
  EXPECT_FALSE(AfxPumpMessage()) << "the timer is not due yet";
  Korb::MessageQueue::instance().advanceClock(0);
  window_.PostMessage(WM_APP + 1, 9);
  EXPECT_TRUE(AfxPumpMessage());
  EXPECT_EQ(window_.heard.back(), L"posted 9");
}

TEST_F(MessageLoopTest, MessagesForADestroyedWindowAreDropped) {
  window_.PostMessage(WM_APP + 1, 1);
  window_.DestroyWindow();
  // Destroying the window also takes its waiting message out of the queue, so the pump has nothing
  // to count.
  EXPECT_EQ(queue().waitingMessages(), 0u);
  EXPECT_EQ(queue().pump(), 0);
}

}  // namespace
