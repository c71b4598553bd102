// The standard controls keep what a user sees and changes, and tell their parent about it.
#include "hostapi/mfc/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/mfc/standard_controls.h"
#include "host/testkit/case_printer.h"
#include "hostapi/ui/numeric_edit.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

// A parent that writes down the notifications of its controls: "id:code".
class Parent : public CWnd {
 public:
  std::vector<std::wstring> heard;
  // Makes OnNotify answer 1, which tells the spin to leave its position as it is.
  bool refuseSpin = false;
  int spinStep = 0;  // replaces the spin's step when not 0

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // The low word is the control's id and the high word the notification code, so a click on
    // button 10 is noted as "10:0".
    heard.push_back(std::to_wstring(LOWORD(wParam)) + L":" + std::to_wstring(HIWORD(wParam)));
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    // The cast holds as long as spins are the only controls in these tests that send WM_NOTIFY to
    // this parent. Another control's notification would be misread as an NMUPDOWN.
    auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
    // Noted before the step is replaced below, so the record shows the delta that the spin
    // proposed and not the one the parent put in its place.
    heard.push_back(L"notify " + std::to_wstring(change->hdr.idFrom) + L" pos " +
                    std::to_wstring(change->iPos) + L" delta " + std::to_wstring(change->iDelta));
    if (spinStep != 0) {
      change->iDelta = spinStep;
    }
    *result = refuseSpin ? 1 : 0;
    return TRUE;
  }
};

class ControlsTest : public UiTest::Fixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        parent_.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  template <typename Control>
  void make(Control& control, const wchar_t* className, DWORD style, UINT id, const wchar_t* text = L"") {
    // A failed ASSERT in a helper returns from the helper and not from the test, which goes on
    // with a control that has no window.
    ASSERT_TRUE(control.Create(className, text, WS_VISIBLE | style, CRect(0, 0, 50, 20), &parent_, id));
  }
  // The controls are locals of the test bodies, so they are destroyed before this parent is.
  Parent parent_;
};

// WS_GROUP on the first button opens a group that runs up to the next button with that style, so
// a, b and c belong together and other stands alone.
TEST_F(ControlsTest, AutomaticRadioButtonsOfAGroupExcludeEachOther) {
  CButton a, b, c, other;
  make(a, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 10);
  make(b, WC_BUTTON, BS_AUTORADIOBUTTON, 11);
  make(c, WC_BUTTON, BS_AUTORADIOBUTTON, 12);
  make(other, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 13);
  other.SetCheck(BST_CHECKED);
  a.SendMessage(BM_CLICK);
  b.SendMessage(BM_CLICK);
  EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(b.GetCheck(), BST_CHECKED);
  EXPECT_EQ(c.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(other.GetCheck(), BST_CHECKED) << "another group is not touched";
  // Asked from the last button, the group still comes back whole and starts at its first member.
  EXPECT_EQ(Korb::radioGroup(c.m_hWnd), (std::vector<HWND>{a.m_hWnd, b.m_hWnd, c.m_hWnd}));
  // Just the two clicks are heard. Neither SetCheck on other nor the automatic clearing of a sends
  // a notification.
  EXPECT_EQ(parent_.heard, (std::vector<std::wstring>{L"10:0", L"11:0"}));
}

TEST_F(ControlsTest, CheckBoxesFollowTheirKind) {
  CButton automatic, manual, threeState, push;
  make(automatic, WC_BUTTON, BS_AUTOCHECKBOX, 20);
  make(manual, WC_BUTTON, BS_CHECKBOX, 21);
  make(threeState, WC_BUTTON, BS_AUTO3STATE, 22);
  make(push, WC_BUTTON, BS_PUSHBUTTON, 23);
  automatic.SendMessage(BM_CLICK);
  manual.SendMessage(BM_CLICK);
  threeState.SendMessage(BM_CLICK);
  threeState.SendMessage(BM_CLICK);
  EXPECT_EQ(automatic.GetCheck(), BST_CHECKED);
  EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED) << "a plain check box leaves its state to the program";
  // Two clicks lead from unchecked through checked to indeterminate.
  EXPECT_EQ(threeState.GetCheck(), BST_INDETERMINATE);
  manual.SetCheck(BST_INDETERMINATE);
  EXPECT_EQ(manual.GetCheck(), BST_CHECKED) << "a two-state box has no third state";
  push.SetCheck(BST_CHECKED);
  EXPECT_EQ(push.GetCheck(), BST_UNCHECKED);
}

TEST_F(ControlsTest, AListBoxSortsFindsIgnoringCaseAndKeepsItsSelection) {
  CListBox list;
  make(list, WC_LISTBOX, LBS_SORT | LBS_NOTIFY, 30);
  list.AddString(L"beta.png");
  list.AddString(L"Alpha.png");
  list.SetCurSel(1);
  // Before this call the list is Alpha.png, beta.png with index 1 selected. Ignoring case,
  // "alpha.ies" comes before "Alpha.png" because i sorts before p, so beta.png moves to index 2
  // and the selection with it.
  list.AddString(L"alpha.ies");  // sorts before the selection, which moves with its item
  CString text;
  list.GetText(0, text);
  EXPECT_EQ(text, L"alpha.ies");
  EXPECT_EQ(list.GetCurSel(), 2);
  list.GetText(list.GetCurSel(), text);
  EXPECT_EQ(text, L"beta.png");
  EXPECT_EQ(list.FindStringExact(-1, L"ALPHA.PNG"), 1);
  // FindStringExact needs the whole text of an item, while FindString below is content with its
  // beginning.
  EXPECT_EQ(list.FindStringExact(-1, L"alpha"), LB_ERR);
  EXPECT_EQ(list.FindString(-1, L"ALP"), 0);
  EXPECT_EQ(list.FindString(0, L"alp"), 1) << "the search starts after the given item";
  EXPECT_EQ(list.FindString(1, L"alp"), 0) << "and wraps around";
  list.AddString(L"\u00C4rger.png");
  EXPECT_GE(list.FindStringExact(-1, L"\u00E4RGER.PNG"), 0) << "case is ignored beyond A to Z";
  // Four items were in the list, so 3 remain. Index 2 is still beta.png, since the selection is
  // lost with it, so the name with the umlaut was sorted behind it.
  EXPECT_EQ(list.DeleteString(2), 3);
  EXPECT_EQ(list.GetCurSel(), -1) << "the selected item went";
  EXPECT_EQ(list.SetCurSel(9), LB_ERR);
  EXPECT_TRUE(parent_.heard.empty()) << "a program's changes send no notifications";
}

TEST_F(ControlsTest, ADropDownListShowsOnlyItsItems) {
  CComboBox combo;
  make(combo, WC_COMBOBOX, CBS_DROPDOWNLIST, 40);
  combo.AddString(L"160 x 120");
  combo.AddString(L"320 x 240");
  combo.SetCurSel(1);
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, L"320 x 240");
  EXPECT_FALSE(SetWindowTextW(combo.m_hWnd, L"999 x 1")) << "no such item";
  // Setting the window text picks the item that matches without regard to case. Afterwards the
  // combo shows the item's own spelling, with a small x.
  EXPECT_TRUE(SetWindowTextW(combo.m_hWnd, L"160 X 120"));
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.SendMessage(WM_CHAR, L'x');
  combo.GetWindowText(text);
  EXPECT_EQ(text, L"160 x 120") << "nothing is typed into a drop-down list";
  EXPECT_FALSE(Korb::takesTypedText(combo.m_hWnd));
}

TEST_F(ControlsTest, TypingIntoAnEditableComboLeavesTheListAndNotifies) {
  CComboBox combo;
  make(combo, WC_COMBOBOX, CBS_DROPDOWN, 41);
  combo.AddString(L"Path 1");
  combo.SetCurSel(0);
  // Selects the whole text, so the typed Q replaces "Path 1" and is not added to it.
  combo.SetEditSel(0, -1);
  combo.SendMessage(WM_CHAR, L'Q');
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, L"Q");
  EXPECT_EQ(combo.GetCurSel(), CB_ERR) << "the typed text is no item of the list";
  EXPECT_EQ(parent_.heard, (std::vector<std::wstring>{L"41:6", L"41:5"}));  // EDITUPDATE, EDITCHANGE
  // chooseItem acts as a user's choice and so notifies the parent. SetCurSel above changed the
  // item without a word.
  EXPECT_TRUE(Korb::chooseItem(combo.m_hWnd, 0));
  combo.GetWindowText(text);
  EXPECT_EQ(text, L"Path 1");
  EXPECT_EQ(parent_.heard.back(), L"41:1");  // CBN_SELCHANGE
}

TEST_F(ControlsTest, AnEditTypesWithinItsLimitAndStyleAndKnowsItWasModified) {
  CEdit edit;
  make(edit, WC_EDIT, ES_NUMBER, 50, L"12");
  EXPECT_FALSE(edit.GetModify());
  edit.SetSel(0, -1);
  // The whole "12" is selected, so 3 replaces it, a is dropped and 4 is appended, which gives
  // "34".
  for (wchar_t ch : std::wstring(L"3a4")) {
    edit.SendMessage(WM_CHAR, ch);
  }
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, L"34") << "a number edit drops letters";
  EXPECT_TRUE(edit.GetModify());
  // With the limit at 3 there is room for the 5, and the 6 is dropped. The backspace then takes
  // the 5 away again.
  edit.SetLimitText(3);
  edit.SetSel(2, 2);
  edit.SendMessage(WM_CHAR, L'5');
  edit.SendMessage(WM_CHAR, L'6');
  edit.GetWindowText(text);
  EXPECT_EQ(text, L"345");
  edit.SendMessage(WM_CHAR, VK_BACK);
  edit.GetWindowText(text);
  EXPECT_EQ(text, L"34");
  edit.SetWindowText(L"7");
  EXPECT_FALSE(edit.GetModify()) << "text set by the program is not a user's change";
  int start = -1, end = -1;
  edit.GetSel(start, end);
  // Setting the text has also put the selection back to the start.
  EXPECT_EQ(start, 0);
}

// EN_UPDATE and EN_CHANGE come only when the text changes: the same text set again, a backspace
// at the start or an empty replacement of nothing tell the parent nothing.
TEST_F(ControlsTest, AnEditTellsItsParentOnlyOfARealChange) {
  CEdit edit;
  make(edit, WC_EDIT, 0, 52, L"12");
  const std::wstring change = L"52:" + std::to_wstring(EN_CHANGE);
  // Counts EN_CHANGE alone. The parent hears other codes of the edit as well, and they must not
  // disturb the numbers.
  const auto changes = [&] { return std::count(parent_.heard.begin(), parent_.heard.end(), change); };
  // The cases share one edit and build on each other: "12" becomes "13", then "134", and the
  // backspace returns it to "13". Moving a case changes what the next one starts from.
  const struct {
    const char* what;
    std::function<void()> act;
    long told;
  } cases[] = {
      {"the same text", [&] { edit.SetWindowText(L"12"); }, 0},
      {"a backspace at the start", [&] { edit.SetSel(0, 0), edit.SendMessage(WM_CHAR, VK_BACK); }, 0},
      {"nothing replaced by nothing", [&] { edit.SetSel(1, 1), edit.ReplaceSel(L""); }, 0},
      {"another text", [&] { edit.SetWindowText(L"13"); }, 1},
      {"a typed character", [&] { edit.SetSel(2, 2), edit.SendMessage(WM_CHAR, L'4'); }, 1},
      {"a backspace after it", [&] { edit.SendMessage(WM_CHAR, VK_BACK); }, 1},
  };
  for (const auto& c : cases) {
    // Measured as a difference, because the notifications of earlier cases stay in the list.
    const long before = changes();
    c.act();
    EXPECT_EQ(changes() - before, c.told) << c.what;
  }
}

TEST_F(ControlsTest, ANumericEditTakesOnlyANumber) {
  CNyUiNumericEdit edit;
  make(edit, WC_EDIT, 0, 51);
  // Each character is judged by its place: the leading minus, 1, the first point, 5 and 2 are
  // taken. The x, the second point and the minus at the end are dropped, which leaves "-1.52".
  for (wchar_t ch : std::wstring(L"-1x.5.2-")) {
    edit.SendMessage(WM_CHAR, ch);
  }
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, L"-1.52");
  double value = 0;
  EXPECT_TRUE(edit.GetValue(value));
  EXPECT_DOUBLE_EQ(value, -1.52);
}

TEST_F(ControlsTest, ASpinAsksItsParentAndShowsItsPositionInTheBuddy) {
  CEdit buddy;
  CSpinButtonCtrl spin;
  make(buddy, WC_EDIT, 0, 60);
  // UDS_AUTOBUDDY takes the control created just before as the buddy, so the edit has to be made
  // first. UDS_SETBUDDYINT makes the spin write its position into it.
  make(spin, UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_SETBUDDYINT, 61);
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  int low = 0, high = 0;
  spin.GetRange32(low, high);
  EXPECT_EQ(low, 100) << "the default range runs from 100 down to 0";
  EXPECT_EQ(high, 0);
  spin.SetRange32(1, 60);
  spin.SetPos(60);
  CString text;
  buddy.GetWindowText(text);
  EXPECT_EQ(text, L"60");
  // Drops what was heard during the setup, so that the front of the list is the first click when
  // it is checked at the end.
  parent_.heard.clear();
  EXPECT_TRUE(Korb::clickSpin(spin.m_hWnd, true));
  EXPECT_EQ(spin.GetPos(), 60) << "the position stays within the range";
  EXPECT_TRUE(Korb::clickSpin(spin.m_hWnd, false));
  EXPECT_EQ(spin.GetPos(), 59);
  buddy.SetWindowText(L"20");
  EXPECT_EQ(spin.GetPos(), 20) << "a typed number is the position";
  // The spin steps by what the parent leaves in iDelta, so 20 + 5 gives 25.
  parent_.spinStep = 5;
  Korb::clickSpin(spin.m_hWnd, true);
  EXPECT_EQ(spin.GetPos(), 25) << "the parent may change the step";
  parent_.refuseSpin = true;
  EXPECT_FALSE(Korb::clickSpin(spin.m_hWnd, true));
  EXPECT_EQ(spin.GetPos(), 25);
  // The first click went up from 60. The parent is told the position before the step and the step
  // wanted, even though the range then keeps the spin at 60.
  EXPECT_EQ(parent_.heard.front(), L"notify 61 pos 60 delta 1");
}

TEST_F(ControlsTest, ASpinsPositionFollowsItsRangeWhenTheRangeIsSet) {
  CSpinButtonCtrl spin;
  make(spin, UPDOWN_CLASS, 0, 62);
  spin.SetRange32(1, 32767);
  EXPECT_EQ(spin.GetPos(), 1) << "the position 0 lies below the new range";
  spin.SetPos(500);
  // 500 was a valid position in the wide range. The narrower one pulls it down to its upper end,
  // 60.
  spin.SetRange32(1, 60);
  EXPECT_EQ(spin.GetPos(), 60);
}

struct ProgressCase {
  const char* name;
  int low, high, step, start, steps;
  int expected;
};

// GoogleTest finds this function through the type of its argument and uses it to print a case.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.low, c.high, c.step, c.start, c.steps, c.expected);
}

// WithParamInterface adds the parameter to a fixture that exists already, so these tests have the
// same parent window and make as the others.
class ProgressTest : public ControlsTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, StepsWithinItsRangeAndStartsOverPastTheEnd) {
  const ProgressCase& c = GetParam();
  CProgressCtrl bar;
  make(bar, PROGRESS_CLASS, 0, 70);
  bar.SetRange32(c.low, c.high);
  bar.SetStep(c.step);
  bar.SetPos(c.start);
  for (int i = 0; i < c.steps; ++i) {
    bar.StepIt();
  }
  EXPECT_EQ(bar.GetPos(), c.expected);
}

// ToTheEnd stops exactly on 30, which is still within the range. In PastTheEnd the fourth step
// would reach 40, so the bar starts over and shows 10. In StartClamped the start of 5 is first
// raised to 10, and one step of 1 gives 11.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressTest,
                         testing::Values(ProgressCase{"Default", 0, 100, 10, 0, 3, 30},
                                         ProgressCase{"ToTheEnd", 0, 30, 10, 0, 3, 30},
                                         ProgressCase{"PastTheEnd", 0, 30, 10, 0, 4, 10},
                                         ProgressCase{"OneByOneOfManyFrames", 0, 75, 1, 0, 75, 75},
                                         ProgressCase{"StartClamped", 10, 20, 1, 5, 1, 11}),
                         Korb::Testkit::CaseName{});

TEST_F(ControlsTest, AProgressBarAnswersItsOldPositionAndRange) {
  CProgressCtrl bar;
  make(bar, PROGRESS_CLASS, 0, 71);
  EXPECT_EQ(bar.SetPos(40), 0);
  // The answer describes the range before the call, 0 in the low word and 100 in the high word,
  // which is also the default range of a new bar.
  EXPECT_EQ(bar.SendMessage(PBM_SETRANGE32, 0, 30), MAKELRESULT(0, 100));
  EXPECT_EQ(bar.GetPos(), 30) << "a smaller range pulls the position in";
  int low = -1, high = -1;
  bar.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 30);
  // The old position, 30, is returned, and the new one is 30 - 5 = 25.
  EXPECT_EQ(bar.OffsetPos(-5), 30);
  EXPECT_EQ(bar.GetPos(), 25);
}

// A parent that hears its slider through WM_HSCROLL.
class ScrollParent : public CWnd {
 public:
  std::vector<std::pair<UINT, UINT>> scrolls;

 protected:
  // The slider arrives typed as a CScrollBar although it is a CSliderCtrl. The handler checks its
  // runtime class and calls nothing on it that belongs to a scroll bar.
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    scrolls.emplace_back(code, position);
    EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CSliderCtrl)));
  }
  DECLARE_MESSAGE_MAP()
};

// Without this entry WM_HSCROLL would not reach OnHScroll and scrolls would stay empty.
BEGIN_MESSAGE_MAP(ScrollParent, CWnd)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST_F(ControlsTest, ASliderMovedByTheUserTellsItsParentByScrollMessages) {
  // A parent of its own is used, as the fixture's keeps no scroll messages. It is declared before
  // the slider and so outlives it.
  ScrollParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(TRACKBAR_CLASS, L"", WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 80));
  slider.SetRange(0, 10);
  // 50 is held to the upper end of the range, 10, and a position set by the program sends no
  // scroll message.
  slider.SetPos(50);
  EXPECT_EQ(slider.GetPos(), 10);
  EXPECT_TRUE(parent.scrolls.empty());
  EXPECT_TRUE(Korb::slideTrackbar(slider.m_hWnd, 4));
  EXPECT_EQ(slider.GetPos(), 4);
  // One move by the user gives two messages, the new place of the thumb and then the end of the
  // movement, both with position 4.
  EXPECT_EQ(parent.scrolls, (std::vector<std::pair<UINT, UINT>>{{TB_THUMBPOSITION, 4}, {TB_ENDTRACK, 4}}));
}

}  // namespace
