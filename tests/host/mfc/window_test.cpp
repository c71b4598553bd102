// Windows of the headless model: state, places in DPI-scaled pixels, the message-map dispatch, the
// stand-in objects of FromHandle, destruction and the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mfc/host_dpi.h"
#include "host/mfc/message_queue.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/controls.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

// A window that writes down what reached its handlers.
class RecordingWindow : public CWnd {
 public:
  std::vector<std::wstring> heard;
  bool deleted = false;

 protected:
  afx_msg void OnClickedFirst() { heard.push_back(L"clicked 100"); }
  afx_msg void OnEditChanged() { heard.push_back(L"changed 101"); }
  afx_msg void OnSelChange() { heard.push_back(L"selchange 102"); }
  // A range entry passes the control's id, as one handler serves the ids 200 to 210.
  afx_msg void OnRange(UINT id) { heard.push_back(L"range " + std::to_wstring(id)); }
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam) {
    heard.push_back(L"refresh " + std::to_wstring(wParam) + L" " + std::to_wstring(lParam));
    // A value the test can recognise when SendMessage hands it back.
    return 42;
  }
  afx_msg void OnSize(UINT, int width, int height) {
    heard.push_back(L"size " + std::to_wstring(width) + L"x" + std::to_wstring(height));
  }
  afx_msg void OnDestroy() { heard.push_back(L"destroy"); }
  afx_msg void OnSpin(NMHDR* header, LRESULT* result) {
    // NMUPDOWN begins with the NMHDR that the handler is given, so the pointer can be cast to the
    // full notice.
    heard.push_back(L"delta " + std::to_wstring(reinterpret_cast<NMUPDOWN*>(header)->iDelta));
    *result = 0;
  }
  // Does not delete the object, so windows on the stack are fine and heard can still be read after
  // the window is gone.
  void PostNcDestroy() override { heard.push_back(L"ncdestroy"); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingWindow, CWnd)
ON_BN_CLICKED(100, &RecordingWindow::OnClickedFirst)
ON_EN_CHANGE(101, &RecordingWindow::OnEditChanged)
ON_CBN_SELCHANGE(102, &RecordingWindow::OnSelChange)
ON_CONTROL_RANGE(BN_CLICKED, 200, 210, &RecordingWindow::OnRange)
ON_MESSAGE(WM_APP + 1, &RecordingWindow::OnRefresh)
ON_NOTIFY(UDN_DELTAPOS, 103, &RecordingWindow::OnSpin)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// A derived map is looked at first; what it lacks comes from the base's map.
class DerivedWindow : public RecordingWindow {
 protected:
  // Writes to the heard list of the base class, so one list shows which of the two maps answered.
  afx_msg void OnClickedFirstAgain() { heard.push_back(L"derived clicked 100"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWindow, RecordingWindow)
ON_BN_CLICKED(100, &DerivedWindow::OnClickedFirstAgain)
END_MESSAGE_MAP()

class WindowTest : public UiTest::Fixture {};

TEST_F(WindowTest, AWindowKeepsItsIdTextStyleAndPlace) {
  HWND frame = nyedGetMainWindow();
  HWND button = CreateWindowExW(0, WC_BUTTON, L"&Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 20, 75, 23,
                                frame, 7, nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetDlgCtrlID(button), 7);
  // The id passed in the menu argument of CreateWindowExW is how the parent finds its child.
  EXPECT_EQ(GetDlgItem(frame, 7), button);
  EXPECT_EQ(GetParent(button), frame);
  CString text;
  CWnd::FromHandle(button)->GetWindowText(text);
  EXPECT_EQ(text, L"&Apply");
  EXPECT_TRUE(IsWindowVisible(button));
  EXPECT_TRUE(IsWindowEnabled(button));
  EXPECT_TRUE(EnableWindow(button, FALSE) == FALSE);  // it was enabled
  EXPECT_FALSE(IsWindowEnabled(button));
  // The button keeps its own WS_VISIBLE style; hiding the frame is enough to make it count as not
  // visible.
  ShowWindow(frame, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(button)) << "a child of a hidden window is not visible";
  ShowWindow(frame, SW_SHOW);
  RECT rect;
  GetClientRect(button, &rect);
  // A client rectangle starts at 0, 0, so right and bottom are the width and height.
  EXPECT_EQ(rect.right, 75);
  EXPECT_EQ(rect.bottom, 23);
  POINT corner{0, 0};
  ClientToScreen(button, &corner);
  RECT frameRect;
  GetWindowRect(frame, &frameRect);
  // The child's place is counted from the frame's client area, which here begins at the corner of
  // the frame's window rectangle.
  EXPECT_EQ(corner.x, frameRect.left + 10);
  EXPECT_EQ(corner.y, frameRect.top + 20);
}

TEST_F(WindowTest, TheMainFrameIsSizedInDevicePixelsOfTheDpi) {
  RECT rect;
  GetClientRect(nyedGetMainWindow(), &rect);
  EXPECT_EQ(GetDpiForWindow(nyedGetMainWindow()), 96u);
  Korb::setHostDpi(144);
  EXPECT_EQ(GetDpiForSystem(), 144u);
  // rect was read at 96 DPI, before the change, so its width is 1280 and both sides come to 1920.
  EXPECT_EQ(MulDiv(rect.right, 144, 96), MulDiv(1280, 144, 96));
  // 5 * 3 / 2 is 7.5 and becomes 8; the negative case becomes -8. A zero divisor gives -1.
  EXPECT_EQ(MulDiv(5, 3, 2), 8) << "halves round away from zero";
  EXPECT_EQ(MulDiv(-5, 3, 2), -8);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST_F(WindowTest, MessagesReachTheHandlersOfTheMessageMap) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  // WM_COMMAND carries the control's id in the low word and the notice code in the high word; an
  // entry of the map has to match both.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(101, EN_CHANGE));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(101, EN_KILLFOCUS));  // no entry: not heard
  window.SendMessage(WM_COMMAND, MAKEWPARAM(102, CBN_SELCHANGE));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(205, BN_CLICKED));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(211, BN_CLICKED));  // outside the range
  EXPECT_EQ(window.SendMessage(WM_APP + 1, 3, 4), 42);
  // ON_NOTIFY is matched by the code and id in the header, so both are filled in before the
  // message is sent.
  NMUPDOWN change;
  change.hdr.idFrom = 103;
  change.hdr.code = UDN_DELTAPOS;
  change.iDelta = -1;
  window.SendMessage(WM_NOTIFY, 103, reinterpret_cast<LPARAM>(&change));
  // The window was created at 300 by 200, so this is a real change of size. The expected list also
  // shows that creating the window adds no size line.
  window.MoveWindow(0, 0, 320, 240);
  window.MoveWindow(5, 5, 320, 240);  // moved, not resized: no WM_SIZE
  EXPECT_EQ(window.heard,
            (std::vector<std::wstring>{L"clicked 100", L"changed 101", L"selchange 102", L"range 205",
                                       L"refresh 3 4", L"delta -1", L"size 320x240"}));
}

TEST_F(WindowTest, ADerivedMapIsAskedBeforeTheBaseMap) {
  DerivedWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"host", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, BN_CLICKED));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(101, EN_CHANGE));
  // Id 100 stands in both maps and just the derived handler runs; id 101 is missing in the derived
  // map and is found in the base's.
  EXPECT_EQ(window.heard, (std::vector<std::wstring>{L"derived clicked 100", L"changed 101"}));
}

TEST_F(WindowTest, AControlTellsItsParentWhatTheUserDid) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CButton button;
  // The id 100 ties the button to OnClickedFirst, and 101 below ties the edit to OnEditChanged.
  ASSERT_TRUE(button.Create(WC_BUTTON, L"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &window, 100));
  button.SendMessage(BM_CLICK);
  CEdit edit;
  ASSERT_TRUE(edit.Create(WC_EDIT, L"", WS_VISIBLE, CRect(0, 30, 50, 50), &window, 101));
  // Setting the text from the program sends EN_CHANGE to the parent just as typing does.
  edit.SetWindowText(L"typed");
  EXPECT_EQ(window.heard, (std::vector<std::wstring>{L"clicked 100", L"changed 101"}));
  button.EnableWindow(FALSE);
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(window.heard.size(), 2u) << "a disabled button cannot be clicked";
}

TEST_F(WindowTest, FromHandleGivesAStandInOfTheControlsKind) {
  HWND frame = nyedGetMainWindow();
  HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 10, 10, frame, 5,
                               nullptr, nullptr);
  HWND list = CreateWindowExW(0, WC_LISTBOX, L"", WS_CHILD, 0, 0, 10, 10, frame, 6, nullptr, nullptr);
  // No object was attached to this handle, so FromHandle makes one whose class follows from the
  // window's class.
  CWnd* comboObject = CWnd::FromHandle(combo);
  EXPECT_TRUE(comboObject->IsKindOf(RUNTIME_CLASS(CComboBox)));
  EXPECT_TRUE(CWnd::FromHandle(list)->IsKindOf(RUNTIME_CLASS(CListBox)));
  EXPECT_EQ(CWnd::FromHandle(combo), comboObject) << "the stand-in lasts as long as the window";
  EXPECT_EQ(CWnd::FromHandlePermanent(combo), nullptr);
  static_cast<CComboBox*>(comboObject)->AddString(L"one");
  EXPECT_EQ(static_cast<CComboBox*>(comboObject)->GetCount(), 1);
  // A window class that is not registered gives no window.
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_CHILD, 0, 0, 1, 1, frame, 8, nullptr, nullptr),
            nullptr);
}

TEST_F(WindowTest, DestroyingAWindowTellsItThenItsChildrenAndDetachesTheObject) {
  RecordingWindow parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // On the heap and deleted at the end by the test: destroying the window leaves the object alone,
  // because PostNcDestroy does not delete it.
  auto* child = new RecordingWindow;
  ASSERT_TRUE(child->Create(nullptr, L"child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 9));
  // Kept aside because m_hWnd is null after the destruction, and IsWindow needs the old handle.
  HWND childHandle = child->m_hWnd;
  // Left running on purpose, so that the timer count at the end shows whether the destruction
  // removed it.
  parent.SetTimer(1, 100);
  EXPECT_TRUE(parent.DestroyWindow());
  // Each window hears WM_DESTROY first and PostNcDestroy last, the child too, although
  // DestroyWindow was called for the parent alone.
  EXPECT_EQ(parent.heard, (std::vector<std::wstring>{L"destroy", L"ncdestroy"}));
  EXPECT_EQ(child->heard, (std::vector<std::wstring>{L"destroy", L"ncdestroy"}));
  EXPECT_EQ(parent.m_hWnd, nullptr);
  EXPECT_EQ(child->m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(childHandle));
  EXPECT_EQ(Korb::MessageQueue::instance().timerCount(), 0u) << "a window's timers go with it";
  delete child;
}

// The focus: the window losing it hears first, and already sees who has it.
class FocusWindow : public CWnd {
 public:
  std::vector<std::wstring> heard;
  int takeBackFrom = 0;  // the edit's id whose EN_KILLFOCUS takes the focus back

 protected:
  afx_msg void OnKill(UINT id) {
    // GetFocus is asked inside the handler, so the line shows which edit has the focus while the
    // other is still being told of its loss.
    heard.push_back(L"kill " + std::to_wstring(id) + L", focus now " +
                    std::to_wstring(::GetDlgCtrlID(::GetFocus())));
    // The new SetFocus runs inside the one that caused this notice. It takes the focus from the
    // other edit, whose id does not match takeBackFrom, so the exchange ends there and does not go
    // round in circles.
    if (static_cast<int>(id) == takeBackFrom) {
      ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(id)));
    }
  }
  afx_msg void OnSet(UINT id) { heard.push_back(L"set " + std::to_wstring(id)); }
  DECLARE_MESSAGE_MAP()
};

// Both edits, 1 and 2, fall in the range 1 to 9 and share the two handlers, which tell them apart
// by the id.
BEGIN_MESSAGE_MAP(FocusWindow, CWnd)
ON_CONTROL_RANGE(EN_KILLFOCUS, 1, 9, &FocusWindow::OnKill)
ON_CONTROL_RANGE(EN_SETFOCUS, 1, 9, &FocusWindow::OnSet)
END_MESSAGE_MAP()

TEST_F(WindowTest, TheFocusMovesWithKillFocusFirstAndAHandlerMayTakeItBack) {
  FocusWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  CEdit first;
  CEdit second;
  ASSERT_TRUE(first.Create(WC_EDIT, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &window, 1));
  ASSERT_TRUE(second.Create(WC_EDIT, L"", WS_VISIBLE, CRect(0, 20, 10, 30), &window, 2));
  first.SetFocus();
  second.SetFocus();
  // The first SetFocus gives just "set 1", as no edit had the focus before. For the second, the
  // focus has already moved to 2 when edit 1 hears of its loss.
  EXPECT_EQ(window.heard, (std::vector<std::wstring>{L"set 1", L"kill 1, focus now 2", L"set 2"}));
  window.heard.clear();
  window.takeBackFrom = 2;
  // Edit 2 loses the focus to 1, its handler calls SetFocus on 2 again, edit 1 is told of its
  // loss, and edit 2 of its gain. Back in the outer call, the focus is no longer with edit 1, so
  // "set 1" is left out.
  first.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &second);
  EXPECT_EQ(window.heard,
            (std::vector<std::wstring>{L"kill 2, focus now 1", L"kill 1, focus now 2", L"set 2"}))
      << "the first edit never gets WM_SETFOCUS once the handler took the focus back";
}

}  // namespace
