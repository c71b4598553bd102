// Dialogs from resource templates: DoModal with answers from a test or a script and without any,
// data exchange, the focus order of validation, resize rules, modeless dialogs and the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ed/input_queue.h"
#include "host/mfc/host_dpi.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/window_report.h"
#include "host/win/gdi_bitmap_object.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "hostapi/win/text.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

using Korb::Testkit::DialogAction;
using Korb::Testkit::DialogUser;
using nlohmann::json;
using UiTest::control;

constexpr UINT kSettingsDialog = 5000;
constexpr UINT kMissingMapsDialog = 3137;
constexpr int kName = 5001, kCount = 5002, kCountSpin = 5009, kScale = 5003, kShadows = 5004, kPoint = 5005,
              kPath = 5006, kQuality = 5007, kFiles = 5008, kAsk = 5010, kInner = 5011;

// The order of the controls matters here. UDS_AUTOBUDDY makes the spin button adopt the control
// just before it, so kCountSpin must directly follow kCount. WS_GROUP on kPoint opens the radio
// group and WS_GROUP on kQuality ends it, which leaves kPoint as index 0 and kPath as index 1 for
// DDX_Radio.
json settingsTemplate() {
  json controls = json::array({
      control(-1, "Static", "&Name:", {}, {7, 7, 40, 10}),
      control(kName, "Edit", "", {"ES_AUTOHSCROLL", "WS_TABSTOP"}, {50, 7, 100, 12}),
      control(kCount, "Edit", "", {"WS_TABSTOP"}, {50, 22, 40, 12}),
      control(kCountSpin, "msctls_updown32", "", {"UDS_AUTOBUDDY", "UDS_SETBUDDYINT"}, {90, 22, 10, 12}),
      control(kScale, "Edit", "", {"WS_TABSTOP"}, {50, 37, 40, 12}),
      control(kShadows, "Button", "&Shadows", {"BS_AUTOCHECKBOX", "WS_TABSTOP"}, {7, 52, 80, 10}),
      control(kPoint, "Button", "&Point", {"BS_AUTORADIOBUTTON", "WS_GROUP"}, {7, 64, 60, 10}),
      control(kPath, "Button", "P&ath", {"BS_AUTORADIOBUTTON"}, {70, 64, 60, 10}),
      control(kQuality, "ComboBox", "", {"CBS_DROPDOWNLIST", "WS_TABSTOP", "WS_GROUP"}, {7, 78, 100, 60}),
      control(kFiles, "ListBox", "", {"LBS_NOTIFY"}, {7, 94, 200, 40}),
      control(kAsk, "Button", "Ask", {}, {7, 138, 40, 14}),
      control(kInner, "Button", "Inner", {}, {50, 138, 40, 14}),
      control(IDHELP, "Button", "&Help", {}, {220, 150, 50, 14}),
  });
  // OK and Cancel come last, and the report test expects the buttons in just this order, with Help
  // ahead of them.
  for (const json& button : UiTest::okCancel()) {
    controls.push_back(button);
  }
  return {{"caption", "Settings"}, {"rect", {0, 0, 280, 170}}, {"controls", controls}};
}

// WS_THICKFRAME makes this dialog resizable, which the tests of resize rules and of the kept
// placement build on. The buttons 1, 2 and 9 are IDOK, IDCANCEL and IDHELP by number.
json missingMapsTemplate() {
  return {{"caption", "Missing Texture Maps"},
          {"style", {"WS_POPUP", "WS_CAPTION", "WS_SYSMENU", "WS_THICKFRAME"}},
          {"rect", {0, 0, 280, 170}},
          {"controls",
           {control(3086, "ListBox", "", {"WS_TABSTOP"}, {7, 7, 266, 120}),
            control(3085, "Button", "&Do not show this again", {"BS_AUTOCHECKBOX", "WS_TABSTOP"},
                    {7, 132, 150, 10}),
            control(1, "Button", "OK", {"BS_DEFPUSHBUTTON"}, {110, 150, 50, 14}),
            control(2, "Button", "Cancel", {}, {165, 150, 50, 14}),
            control(9, "Button", "Help", {}, {220, 150, 50, 14}),
            control(3090, "Static", "half", {}, {7, 150, 40, 10})}}};
}

// Templates are keyed by their id as text. 5100 and 5101 are broken on purpose, one with an
// unknown style and the other with an unknown window class, so that each fails for a single
// reason.
json library() {
  return {{"dialogs",
           {{std::to_string(kSettingsDialog), settingsTemplate()},
            {std::to_string(kMissingMapsDialog), missingMapsTemplate()},
            {"5100",
             {{"rect", {0, 0, 10, 10}},
              {"controls", {control(1, "Button", "OK", {"BOGUS_STYLE"}, {0, 0, 5, 5})}}}},
            {"5101",
             {{"rect", {0, 0, 10, 10}}, {"controls", {control(1, "NoSuchClass", "", {}, {0, 0, 5, 5})}}}}}}};
}

// What the settings dialog exchanges, and what its handlers saw.
struct Seen {
  // In the order in which things happened. A nested dialog writes into the same list as its owner,
  // so the lines also show how the two interleave.
  std::vector<std::wstring> lines;
};

class SettingsDialog : public CNyUiDialog {
 public:
  // The dialog keeps a reference to seen, which must therefore outlive it.
  explicit SettingsDialog(Seen& seen, CWnd* parent = nullptr)
      : CNyUiDialog(kSettingsDialog, parent), seen_(seen) {}

  CString name = L"first";
  int count = 3;
  double scale = 1.5;
  int shadows = 0;
  // Index within the radio group, not a control id: 1 starts with kPath chosen, 0 would be kPoint.
  int link = 1;
  int quality = 0;
  // These two switches are read while the dialog runs, so a test sets them before DoModal.
  // Together they block both ordinary ways out.
  bool disableOk = false;
  bool refuseCancel = false;
  CString innerName;

 protected:
  // One routine serves both directions: members to controls when the dialog starts, controls to
  // members on OK or UpdateData(TRUE). A text that is no integer ends the saving with a message,
  // and count keeps its old value.
  void DoDataExchange(CDataExchange* dx) override {
    CNyUiDialog::DoDataExchange(dx);
    DDX_Text(dx, kName, name);
    DDX_Text(dx, kCount, count);
    DDX_Text(dx, kScale, scale);
    DDX_Check(dx, kShadows, shadows);
    DDX_Radio(dx, kPoint, link);
    DDX_CBIndex(dx, kQuality, quality);
  }
  // The list items have to be added before the base call, because that call runs the first data
  // exchange and DDX_CBIndex can only select an item that is already there.
  BOOL OnInitDialog() override {
    for (const wchar_t* item : {L"Draft", L"Medium", L"High"}) {
      static_cast<CComboBox*>(GetDlgItem(kQuality))->AddString(item);
    }
    CNyUiDialog::OnInitDialog();
    // A spin button without a range of its own runs from 100 down to 0, so "up" would lower the
    // value. With 1 to 60 it raises it, for example from 3 to 4.
    static_cast<CSpinButtonCtrl*>(GetDlgItem(kCountSpin))->SetRange32(1, 60);
    SetHelpTag(L"SettingsDialog");
    // DoModal disables the owner before this handler runs, so a modal dialog records "no" here.
    seen_.lines.push_back(std::wstring(L"init, owner enabled ") +
                          (::IsWindowEnabled(nyedGetMainWindow()) ? L"yes" : L"no"));
    if (disableOk) {
      GetDlgItem(IDOK)->EnableWindow(FALSE);
    }
    return TRUE;
  }
  void OnCancel() override {
    // Without the base call nothing ends the dialog, so Cancel and Escape have no effect while
    // refuseCancel is set.
    if (!refuseCancel) {
      CNyUiDialog::OnCancel();
    }
  }
  afx_msg void OnCountKillFocus() {
    // By the time this notification arrives the focus has already moved, so GetFocus names the
    // control that gains it and not kCount.
    seen_.lines.push_back(L"count left for " + std::to_wstring(::GetDlgCtrlID(::GetFocus())));
  }
  afx_msg void OnShadows() { seen_.lines.push_back(L"shadows clicked"); }
  afx_msg void OnAsk() {
    // The box runs inside the click handler. Whatever answers it has to come after the press and
    // before the next action on the dialog.
    const int answer = MessageBoxW(m_hWnd, L"Go on?", L"Settings", MB_YESNO);
    seen_.lines.push_back(L"asked: " + std::to_wstring(answer));
  }
  afx_msg void OnInner() {
    // The inner dialog has this one as its parent and runs to its end within this handler, so the
    // outer dialog handles no further action until it has closed.
    SettingsDialog inner(seen_, this);
    inner.name = L"inner";
    // DoModal is evaluated before the line is added, so everything the inner dialog records stands
    // ahead of its answer.
    seen_.lines.push_back(L"inner answered " + std::to_wstring(inner.DoModal()));
    // Copied whatever the answer was. After a cancel it would be "inner", the value set before the
    // exchange.
    innerName = inner.name;
  }
  // The nonzero answer is what the modeless test expects back from SendMessage, which shows that
  // the message reaches this class through its map.
  afx_msg LRESULT OnKeepFocus(WPARAM, LPARAM) { return 1; }

  DECLARE_MESSAGE_MAP()

 private:
  Seen& seen_;
};

// Messages and commands without an entry go on to the map of CNyUiDialog. IDHELP is such a case:
// the base class turns it into a help call.
BEGIN_MESSAGE_MAP(SettingsDialog, CNyUiDialog)
ON_EN_KILLFOCUS(kCount, &SettingsDialog::OnCountKillFocus)
ON_BN_CLICKED(kShadows, &SettingsDialog::OnShadows)
ON_BN_CLICKED(kAsk, &SettingsDialog::OnAsk)
ON_BN_CLICKED(kInner, &SettingsDialog::OnInner)
ON_MESSAGE(WM_NYUI_KEEPFOCUS, &SettingsDialog::OnKeepFocus)
END_MESSAGE_MAP()

class DialogTest : public UiTest::Fixture {
 protected:
  // Made afresh for each test before its body runs, so the templates can be found as soon as a
  // dialog is created.
  UiTest::TestResourceLibrary resources_{library()};
  Seen seen_;
};

TEST_F(DialogTest, ScriptedActionsGoThroughTheHandlersAndOkExchangesTheValues) {
  // The answer is handed over first because DoModal returns only once the dialog has closed. The
  // actions run in the given order, and each goes through the real controls, so their
  // notifications reach the handlers.
  driver().answerDialog({DialogAction::setText(kName, L"Ana"), DialogAction::setText(kCount, L"12"),
                         DialogAction::setText(kScale, L"0.25"), DialogAction::check(kShadows),
                         DialogAction::check(kPoint), DialogAction::choose(kQuality, L"high"),
                         DialogAction::ok()});
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, L"Ana");
  EXPECT_EQ(dialog.count, 12);
  EXPECT_DOUBLE_EQ(dialog.scale, 0.25);
  EXPECT_EQ(dialog.shadows, BST_CHECKED);
  // kPoint is the first button of its group, so checking it turns the index from 1 to 0. "high"
  // finds "High" regardless of case, the third item and so index 2.
  EXPECT_EQ(dialog.link, 0);
  EXPECT_EQ(dialog.quality, 2);
  // Typing into kScale (5003) takes the focus from kCount, which is where the second line comes
  // from. The exact comparison also proves that no handler ran twice.
  EXPECT_EQ(seen_.lines, (std::vector<std::wstring>{L"init, owner enabled no", L"count left for 5003",
                                                    L"shadows clicked"}));
  EXPECT_TRUE(IsWindowEnabled(nyedGetMainWindow())) << "the owner is usable again";
  ASSERT_EQ(driver().dialogs().size(), 1u);
  const auto& shown = driver().dialogs()[0];
  EXPECT_EQ(shown.templateId, kSettingsDialog);
  EXPECT_EQ(shown.title, L"Settings");
  EXPECT_EQ(shown.answer, IDOK);
  EXPECT_FALSE(shown.tookDefault);
  // The closing OK is recorded as a press of control 1, which is IDOK.
  EXPECT_EQ(shown.actions.back(), L"1 press");
}

TEST_F(DialogTest, TheMembersGoIntoTheControlsAtTheStartAndCancelKeepsThem) {
  std::vector<std::wstring> atStart;
  // This runs inside DoModal after OnInitDialog, so it sees the controls as the first exchange
  // filled them. The variables captured by reference are still alive then.
  driver().answerDialog([&](DialogUser& user) {
    CString text;
    CWnd::FromHandle(user.control(kCount))->GetWindowText(text);
    atStart.push_back(text.str());
    CWnd::FromHandle(user.control(kScale))->GetWindowText(text);
    atStart.push_back(text.str());
    atStart.push_back(std::to_wstring(SendMessageW(user.control(kPath), BM_GETCHECK, 0, 0)));
    // Nobody set the position of the spin button: it reads 3 from the text of its buddy.
    atStart.push_back(std::to_wstring(SendMessageW(user.control(kCountSpin), UDM_GETPOS32, 0, 0)));
    user.setText(kName, L"changed");
    // Cancel closes without an exchange back, so the typed "changed" never reaches the member.
    user.cancel();
  });
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(atStart, (std::vector<std::wstring>{L"3", L"1.5", L"1", L"3"}));
  EXPECT_EQ(dialog.name, L"first");
}

TEST_F(DialogTest, WithoutAnAnswerEnterPressesTheDefaultButton) {
  // No answer is registered and no script line waits, so the driver falls back to Enter and marks
  // the record with tookDefault.
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const auto& shown = driver().dialogs().at(0);
  EXPECT_TRUE(shown.tookDefault);
  EXPECT_EQ(shown.actions, (std::vector<std::wstring>{L"Enter"}));
}

TEST_F(DialogTest, ADisabledDefaultButtonLeavesEscape) {
  SettingsDialog dialog(seen_);
  // Enter is tried first and refused because OK is disabled, then Escape cancels. Both attempts
  // are in the record, the refused one with its reason.
  dialog.disableOk = true;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(driver().dialogs().at(0).actions,
            (std::vector<std::wstring>{L"Enter: refused, the default button is disabled", L"Escape"}));
}

TEST_F(DialogTest, ADialogThatWillNotCloseIsClosedByTheHost) {
  SettingsDialog dialog(seen_);
  // With OK disabled and Cancel refused, neither key ends the dialog. The host closes it itself
  // and DoModal answers IDCANCEL, so a run without a user cannot hang here.
  dialog.disableOk = true;
  dialog.refuseCancel = true;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(driver().dialogs().at(0).actions.back(),
            L"closed by the host: neither Enter nor Escape ended the dialog");
}

TEST_F(DialogTest, ANumberThatIsNoNumberIsRefusedAndABatchStillGoesOn) {
  // The scripted OK fails on "many" and shows the first message box, but the dialog stays open.
  // The actions are then used up, so the driver falls back to Enter, which fails in the same way
  // with a second box, and finally to Escape.
  driver().answerDialog({DialogAction::setText(kCount, L"many"), DialogAction::ok()});
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the refused OK, the refused Enter, then Escape";
  ASSERT_EQ(driver().messageBoxes().size(), 2u);
  EXPECT_EQ(driver().messageBoxes()[0].text, L"Please enter an integer.");
  EXPECT_EQ(dialog.count, 3);
}

TEST_F(DialogTest, AControlThatLosesTheFocusSeesWhereItWent) {
  driver().answerDialog({DialogAction::setText(kCount, L"0"), DialogAction::cancel()});
  SettingsDialog dialog(seen_);
  dialog.DoModal();
  // 2 is IDCANCEL. A handler that validates on losing the focus can therefore tell that the user
  // is cancelling and need not complain about the 0.
  EXPECT_EQ(seen_.lines.back(), L"count left for 2") << "the Cancel button took the focus before its click";
}

TEST_F(DialogTest, ScriptLinesAnswerTheDialogAndAMessageBoxInBetween) {
  // The order of the lines is the order of use: the press of 5010 opens the message box, so
  // "@msgbox No" must come right after it. NEXTCOMMAND does not have the prefix of a dialog line
  // and stays in the queue.
  Korb::Testkit::type({L"@dialog 5001 text From script", L"@dialog 5010 press", L"@msgbox No",
                       L"@dialog 5004 check", L"@dialog ok", L"NEXTCOMMAND"});
  std::wstring reported;
  // The sink writes to a local by reference, so it is taken out again once the dialog has closed,
  // before that local ends.
  driver().setReportSink([&](const std::wstring& text) { reported += text; });
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  driver().setReportSink(nullptr);
  EXPECT_EQ(dialog.name, L"From script");
  EXPECT_EQ(dialog.shadows, BST_CHECKED);
  EXPECT_EQ(driver().messageBoxes().at(0).answer, IDNO);
  std::wstring next;
  ASSERT_TRUE(Korb::InputQueue::instance().next(next));
  EXPECT_EQ(next, L"NEXTCOMMAND") << "the dialog took only its own lines";
  EXPECT_NE(reported.find(L"[Dialog 5000] Settings\n"), std::wstring::npos);
  EXPECT_NE(reported.find(L"  edit 5002: \"3\"\n"), std::wstring::npos);
  // The report draws the radio group from the state at the start: link is 1, so 5006 carries the
  // mark.
  EXPECT_NE(reported.find(L"  ( ) 5005 Point\n  (o) 5006 Path\n"), std::wstring::npos);
  EXPECT_NE(reported.find(L"  Buttons: <5010 Ask> <5011 Inner> <9 Help> <1 OK> (default) <2 Cancel>\n"),
            std::wstring::npos);
  EXPECT_NE(reported.find(L"  > 5001 text From script\n"), std::wstring::npos);
  EXPECT_NE(reported.find(L"[Message box] Settings\n  Go on?\n  Buttons: <Yes> <No>\n  Pressed: No\n"),
            std::wstring::npos);
  // OK lists what the script changed.
  EXPECT_NE(reported.find(L"  Closed: OK, with\n    edit 5001: \"From script\"\n"), std::wstring::npos)
      << Korb::toUtf8(reported);
  EXPECT_NE(reported.find(L"    [x] 5004 "), std::wstring::npos) << Korb::toUtf8(reported);
}

TEST_F(DialogTest, ADialogOpenedFromADialogTakesTheLinesUntilItCloses) {
  // Lines go to the innermost open dialog. The press of 5011 opens the inner one, which takes the
  // text and the ok. Only after it has closed does the outer dialog get the cancel.
  Korb::Testkit::type({L"@dialog 5011 press", L"@dialog 5001 text nested", L"@dialog ok", L"@dialog cancel"});
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.innerName, L"nested");
  EXPECT_EQ(seen_.lines.back(), L"inner answered 1");
  // Records stand in the order of opening, not of closing: the outer dialog is 0 although it ends
  // last.
  ASSERT_EQ(driver().dialogs().size(), 2u);
  EXPECT_EQ(driver().dialogs()[1].answer, IDOK);
  EXPECT_EQ(driver().dialogs()[0].answer, IDCANCEL);
}

TEST_F(DialogTest, RefusedActionsAreRecordedWithTheirReason) {
  // A refused action answers false, changes nothing and leaves the dialog usable, so the later
  // spin and OK still work. The record keeps refused and successful actions in one sequence.
  driver().answerDialog([](DialogUser& user) {
    EXPECT_FALSE(user.setText(kShadows, L"x"));
    EXPECT_FALSE(user.choose(kQuality, L"Ultra"));
    EXPECT_FALSE(user.check(kPath, false));
    EXPECT_FALSE(user.press(4242));
    // true means up: 3 becomes 4. UDS_SETBUDDYINT writes that number into kCount, and from there
    // OK exchanges it into count.
    EXPECT_TRUE(user.spin(kCountSpin, true));
    user.ok();
  });
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 4) << "the spin wrote the buddy";
  EXPECT_EQ(driver().dialogs().at(0).actions,
            (std::vector<std::wstring>{
                L"5004 text x: refused, the control takes no typed text",
                L"5007 choose Ultra: refused, the list has no item \"Ultra\"",
                L"5006 uncheck: refused, a radio button is cleared by choosing another of its group",
                L"4242 press: refused, the dialog has no control 4242", L"5009 up", L"1 press"}));
}

TEST_F(DialogTest, AnActionOnAControlOfAnotherKindIsRefusedWithTheKindItNeeds) {
  // Each action is aimed at a control of the wrong kind: kAsk is a push button, kName an edit
  // field. The expected lines below follow this order one to one, with the cancel as the last.
  const std::vector<DialogAction> misfits = {
      DialogAction::setText(kAsk, L"x"),   DialogAction::check(kName), DialogAction::choose(kName, L"High"),
      DialogAction::chooseIndex(kName, 0), DialogAction::press(kName), DialogAction::spinUp(kName),
      DialogAction::slide(kName, 3)};
  driver().answerDialog([&](DialogUser& user) {
    for (const DialogAction& action : misfits) EXPECT_FALSE(user.apply(action)) << action.describe();
    user.cancel();
  });
  SettingsDialog dialog(seen_);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(
      driver().dialogs().at(0).actions,
      (std::vector<std::wstring>{
          L"5010 text x: refused, the control takes no typed text",
          L"5001 check: refused, the control is neither a check box nor a radio button",
          L"5001 choose High: refused, the control has no list",
          L"5001 index 0: refused, the control has no list", L"5001 press: refused, the control is no button",
          L"5001 up: refused, the control is no spin button",
          L"5001 slide 3: refused, the control is no slider", L"2 press"}));
}

TEST_F(DialogTest, AMissingOrBadTemplateCannotBeShown) {
  CDialog missing(4711);
  // DoModal answers -1 when no window could be made, which differs from every button id. No record
  // is added either, since the driver never had a dialog to answer.
  EXPECT_EQ(missing.DoModal(), -1);
  CDialog badStyle(5100);
  EXPECT_EQ(badStyle.DoModal(), -1);
  CDialog badClass(5101);
  EXPECT_EQ(badClass.DoModal(), -1);
  EXPECT_TRUE(driver().dialogs().empty());
  // The return value is the same for all three, so the reason can only be read from the event log.
  // It names the template, the control and the word that was not understood.
  const auto events = Korb::Testkit::events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      L"dialogTemplate:5100:control 1: unknown style \"BOGUS_STYLE\""),
            events.end());
  EXPECT_NE(std::find(events.begin(), events.end(),
                      L"dialogTemplate:5101:control 1 has an unknown class \"NoSuchClass\""),
            events.end());
}

TEST_F(DialogTest, TheTemplateComesFromTheCurrentResourceHandle) {
  // A full copy under the same dialog id, with only the caption changed, so the title tells which
  // library the template came from.
  json other = library();
  other["dialogs"][std::to_string(kSettingsDialog)]["caption"] = "Other library";
  {
    // Constructing the library makes its handle the current one, and the end of the block puts the
    // earlier one back. That is why the second dialog is titled "Settings" again.
    UiTest::TestResourceLibrary second(other, "KorbUiOther.dll");
    SettingsDialog dialog(seen_);
    dialog.DoModal();
  }
  SettingsDialog dialog(seen_);
  dialog.DoModal();
  ASSERT_EQ(driver().dialogs().size(), 2u);
  EXPECT_EQ(driver().dialogs()[0].title, L"Other library");
  EXPECT_EQ(driver().dialogs()[1].title, L"Settings");
}

TEST_F(DialogTest, DialogUnitsBecomePixelsOfTheHostDpi) {
  std::vector<LONG> widths;
  // An answer serves one dialog only, so the same lambda is registered again for the second.
  const auto measure = [&](DialogUser& user) {
    RECT rect;
    GetWindowRect(user.control(kName), &rect);
    widths.push_back(rect.right - rect.left);
    user.cancel();
  };
  driver().answerDialog(measure);
  SettingsDialog(seen_).DoModal();
  // Set between the two dialogs, because the pixels are worked out when a dialog is made. The left
  // and right edges are converted and rounded separately: at 144 DPI they are 113 and 338, which
  // gives a width of 225, against 225 - 75 = 150 before.
  Korb::setHostDpi(144);
  driver().answerDialog(measure);
  SettingsDialog(seen_).DoModal();
  // x 50 and width 100 dialog units: 6 and then 9 pixels per 4 units.
  EXPECT_EQ(widths,
            (std::vector<LONG>{MulDiv(150, 6, 4) - MulDiv(50, 6, 4), MulDiv(150, 9, 4) - MulDiv(50, 9, 4)}));
}

// The missing-maps dialog's rules: the list grows with the dialog, the buttons move right and
// down, the check box moves down.
class ResizingDialog : public CNyUiDialog {
 public:
  ResizingDialog() : CNyUiDialog(kMissingMapsDialog) {}

 protected:
  BOOL OnInitDialog() override {
    CNyUiDialog::OnInitDialog();
    // The last number is the percentage of the size change that the control takes up. One control
    // may have several rules, as 3086 has, or one rule with combined flags, as 3090 has. The array
    // is static and so outlives this call.
    static const NyUiResizeRule rules[] = {{3086, NYUI_STRETCH_HORIZONTALLY, 100},
                                           {3086, NYUI_STRETCH_VERTICALLY, 100},
                                           {1, NYUI_MOVE_RIGHT, 100},
                                           {1, NYUI_MOVE_DOWN, 100},
                                           {2, NYUI_MOVE_RIGHT, 100},
                                           {2, NYUI_MOVE_DOWN, 100},
                                           {9, NYUI_MOVE_RIGHT, 100},
                                           {9, NYUI_MOVE_DOWN, 100},
                                           {3085, NYUI_MOVE_DOWN, 100},
                                           {3090, NYUI_MOVE_RIGHT | NYUI_MOVE_DOWN, 50}};
    SetResizeRules(rules, std::size(rules));
    return TRUE;
  }
};

// Answers the place relative to the client area of the dialog. GetWindowRect gives screen
// coordinates, and subtracting the client origin makes the result independent of where the dialog
// stands.
RECT placeOf(HWND dialog, int id) {
  RECT rect;
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  return RECT{rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
}

TEST_F(DialogTest, ResizeRulesPlaceTheControlsWhenTheDialogChangesSize) {
  std::vector<RECT> before, after, back;
  driver().answerDialog([&](DialogUser& user) {
    HWND dialog = user.dialog();
    RECT window;
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // The same four ids in the same order fill all three lists, so index 0 is the list, 1 is OK, 2
    // the check box and 3 the static text.
    for (int id : {3086, 1, 3085, 3090}) {
      before.push_back(placeOf(dialog, id));
    }
    // These are outer sizes, but the frame keeps its thickness, so the client area grows by the
    // same 100 and 40 pixels.
    MoveWindow(dialog, window.left, window.top, width + 100, height + 40, TRUE);
    for (int id : {3086, 1, 3085, 3090}) {
      after.push_back(placeOf(dialog, id));
    }
    // Going back to the first size shows that the rules do not let the controls drift from one
    // resize to the next.
    MoveWindow(dialog, window.left, window.top, width, height, TRUE);
    for (int id : {3086, 1, 3085, 3090}) {
      back.push_back(placeOf(dialog, id));
    }
    user.cancel();
  });
  ResizingDialog().DoModal();
  ASSERT_EQ(after.size(), 4u);
  // Shifts each edge on its own. A moved control changes both edges of an axis, a stretched one
  // only the right or bottom edge.
  const auto grown = [](RECT r, int dl, int dt, int dr, int db) {
    return RECT{r.left + dl, r.top + dt, r.right + dr, r.bottom + db};
  };
  const auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  EXPECT_TRUE(same(after[0], grown(before[0], 0, 0, 100, 40))) << "the list stretches both ways";
  EXPECT_TRUE(same(after[1], grown(before[1], 100, 40, 100, 40))) << "OK moves right and down";
  EXPECT_TRUE(same(after[2], grown(before[2], 0, 40, 0, 40))) << "the check box moves down";
  EXPECT_TRUE(same(after[3], grown(before[3], 50, 20, 50, 20))) << "half of the change for 50 %";
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(same(back[i], before[i])) << "back at the first size, control " << i << " is where it was";
  }
}

TEST_F(DialogTest, TheHelpButtonOpensTheDialogsHelpTopic) {
  // Help leaves the dialog open, so the list needs an action that closes it. The topic is the tag
  // that OnInitDialog set.
  driver().answerDialog({DialogAction::press(IDHELP), DialogAction::cancel()});
  SettingsDialog dialog(seen_);
  dialog.DoModal();
  const auto& calls = Korb::Testkit::helpCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].topic, L"SettingsDialog");
}

TEST_F(DialogTest, AModelessDialogLivesUntilItIsDestroyed) {
  SettingsDialog dialog(seen_);
  ASSERT_TRUE(dialog.Create(kSettingsDialog));
  EXPECT_FALSE(dialog.IsWindowVisible()) << "the template has no WS_VISIBLE";
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(dialog.SendMessage(WM_NYUI_KEEPFOCUS), 1);
  // No driver takes part in a modeless dialog, so the test operates the controls through a user of
  // its own.
  DialogUser user(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(user.setText(kName, L"modeless"));
  // Create returns with the dialog still open, and the typed text stays in the control until an
  // exchange is asked for.
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.name, L"modeless");
  EXPECT_TRUE(user.ok());
  // OK ends a modal loop, and here there is none: the window is only hidden. It exists until
  // DestroyWindow, which also clears m_hWnd.
  EXPECT_FALSE(dialog.IsWindowVisible()) << "OK hides a modeless dialog";
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(driver().dialogs().empty()) << "the driver keeps records of modal dialogs";
}

// A named resizable dialog, its placement kept under a product's root key.
class PlacedDialog : public ResizingDialog {
 public:
  // The name and the root key are both set before the window exists, so they are known when the
  // placement is looked up at the opening.
  explicit PlacedDialog(const wchar_t* rootKey) {
    SetDialogName(L"Test:Placed");
    SetRegistryRootKey(rootKey);
  }
};

// RECT has no comparison of its own. As a vector it can be compared, and a failing test prints the
// four numbers.
std::vector<LONG> corners(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

RECT shownRect(Korb::Testkit::UiDriver& driver, const wchar_t* rootKey) {
  RECT seen{};
  // Opens the dialog once, notes where it stands before anything moves it, and cancels. The
  // reference to seen holds because DoModal finishes before this function returns.
  driver.answerDialog([&](DialogUser& user) {
    GetWindowRect(user.dialog(), &seen);
    user.cancel();
  });
  PlacedDialog(rootKey).DoModal();
  return seen;
}

TEST_F(DialogTest, ANamedResizableDialogComesBackWhereAndAsLargeAsItWasLeftUnderItsRootKey) {
  RECT left{};
  driver().answerDialog([&](DialogUser& user) {
    RECT window;
    GetWindowRect(user.dialog(), &window);
    MoveWindow(user.dialog(), 40, 30, window.right - window.left + 120, window.bottom - window.top + 60,
               TRUE);
    // Read back after the move instead of computed, so the comparison uses what the window really
    // got.
    GetWindowRect(user.dialog(), &left);
    user.cancel();
  });
  // The first dialog object is gone after this line. The second can know the place only from what
  // was stored under the key.
  PlacedDialog(L"Software\\Korb\\R1").DoModal();
  EXPECT_EQ(corners(shownRect(driver(), L"Software\\Korb\\R1")), corners(left));
  EXPECT_NE(corners(shownRect(driver(), L"Software\\Korb\\R2")), corners(left))
      << "under another key the dialog opens where it is made";
}

// Answers its own brush for itself and its statics, and nothing of its own for other controls.
class ColouredDialog : public CNyUiDialog {
 public:
  // The brush belongs to the dialog object and not to a single paint: OnCtlColor hands out its
  // handle, so it has to exist for as long as the window can be painted.
  ColouredDialog() : CNyUiDialog(kMissingMapsDialog) { brush_.CreateSolidBrush(RGB(10, 200, 30)); }
  std::vector<UINT> asked;

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // Noted before the choice, so kinds that get the base class's brush would show up in the list
    // too.
    asked.push_back(kind);
    if (kind == CTLCOLOR_DLG || kind == CTLCOLOR_STATIC) return brush_;
    return CNyUiDialog::OnCtlColor(dc, control, kind);
  }
  DECLARE_MESSAGE_MAP()

 private:
  CBrush brush_;
};

// This entry leads the WM_CTLCOLOR messages to OnCtlColor above. Without it the class would not be
// asked for a brush.
BEGIN_MESSAGE_MAP(ColouredDialog, CNyUiDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Blue, green, red of a pixel the window painted.
std::vector<int> paintedPixel(HWND window, int x, int y) {
  const HBITMAP__* surface = Korb::paintWindow(window);
  if (surface == nullptr) return {};
  // Four bytes per pixel, blue first; the fourth is left out. RGB(10, 200, 30) therefore reads as
  // 30, 200, 10. Without a surface the list is empty, and the comparison fails instead of reading
  // through null.
  const std::uint8_t* p = surface->line(y) + 4 * x;
  return {p[0], p[1], p[2]};
}

TEST_F(DialogTest, TheBrushAnsweredToCtlColorErasesTheDialogAndItsStatics) {
  ColouredDialog dialog;
  ASSERT_TRUE(dialog.Create(kMissingMapsDialog));
  const std::vector<int> green{30, 200, 10};
  // The controls begin 7 dialog units from the edges, so pixel (2, 2) shows the dialog's own
  // background.
  EXPECT_EQ(paintedPixel(dialog.m_hWnd, 2, 2), green);
  EXPECT_EQ(paintedPixel(GetDlgItem(dialog.m_hWnd, 3090), 1, 1), green);
  // One question for each painted window: painting the dialog asks for the dialog alone, and the
  // static asks when it is painted itself.
  EXPECT_EQ(dialog.asked, (std::vector<UINT>{CTLCOLOR_DLG, CTLCOLOR_STATIC}));
  dialog.DestroyWindow();
}

}  // namespace
