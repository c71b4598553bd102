// The lighting warning dialog: remembered answers, scripts that never see it, its button layouts,
// the help and the message area laid out for the message's height.
#include "lighting/lighting_warning_dlg.h"

#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/system_variables.h"

namespace {

using Korb::Testkit::DialogAction;
using Korb::Testkit::UiDriver;

// Lines of 16 pixels, 8 pixels a character.
class MeasuredWarning : public NyVwWarningDlg {
 public:
  using NyVwWarningDlg::NyVwWarningDlg;
  // The rectangle is in screen coordinates, so only differences between two readings mean
  // anything. The control exists only while the dialog is open, which is why the tests call this
  // from inside their answer function.
  RECT placeOf(int id) {
    RECT rect{};
    GetDlgItem(id)->GetWindowRect(&rect);
    return rect;
  }
  // These four are filled in while the dialog is open and compared after DoModal returns, when its
  // windows can no longer be asked.
  RECT before{};
  RECT after{};
  RECT dialogBefore{};
  RECT dialogAfter{};

 protected:
  // A fixed size in place of the font's own, so the expected shifts don't depend on the fonts of
  // the machine: three lines at 16 are 48 pixels.
  SIZE measureLine(const std::wstring& line, HDC) override {
    return SIZE{static_cast<LONG>(line.size()) * 8, lineHeight};
  }

 public:
  LONG lineHeight = 16;
};

class LightingWarning : public ::testing::Test {
 protected:
  // A bit left in the mask would let a later dialog with the same bit answer itself without
  // showing. The session is a member and still alive here.
  void TearDown() override { nyedSetHideWarningMask(0); }
  Korb::Testkit::HostSession session;
};

}  // namespace

TEST_F(LightingWarning, HideWarningKeysBelongToFourBits) {
  EXPECT_EQ(HideWarningKey(1), L"TimeZoneUpdated");
  EXPECT_EQ(HideWarningKey(4), L"TurnOnSun");
  EXPECT_EQ(HideWarningKey(8), L"HardwareLimitation");
  EXPECT_EQ(HideWarningKey(0x20000), L"RenderMissInsunits");
  EXPECT_EQ(HideWarningKey(2), L"");
}

TEST_F(LightingWarning, ADeclineWithTheCheckBoxIsAnsweredAgainWithoutShowing) {
  // The check box has to come first, as the press on 2193 ends the dialog.
  UiDriver::instance().answerDialog({DialogAction::check(2085), DialogAction::press(2193)});
  NyVwWarningDlg first(L"Sun", L"Switch the sun on?", 0, false, L"SunWindow");
  first.setHideBit(4);
  first.DoModal();
  EXPECT_EQ(first.answer(), 7);
  EXPECT_TRUE(nyedGetMoreHideWarningDialogs(4));
  // No answer is queued for the second dialog, so the number of dialogs shown must stay as it is
  // now.
  const std::size_t shown = UiDriver::instance().dialogs().size();
  NyVwWarningDlg again(L"Sun", L"Switch the sun on?", 0, false, L"SunWindow");
  again.setHideBit(4);
  // DoModal gives IDOK although the remembered answer is 7: a caller learns the choice from
  // answer() and not from the return value.
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(again.answer(), 7);
  EXPECT_EQ(UiDriver::instance().dialogs().size(), shown);
}

TEST_F(LightingWarning, AScriptNeverSeesTheDialogAndConfirms) {
  // The value 4 makes the host look as if a script were running. It goes back to 0 before the
  // checks, so a failed one can't leave it set.
  NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")->restoreValue(short{4});
  NyVwWarningDlg dialog(L"Sun", L"Go on?", 3, false, L"SunWindow");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")->restoreValue(short{0});
  EXPECT_EQ(dialog.answer(), 1);
  EXPECT_TRUE(UiDriver::instance().dialogs().empty());
}

TEST_F(LightingWarning, EachLayoutShowsItsButtonsAndTheirAnswers) {
  struct Case {
    int layout;
    int pressed;
    int answer;
    bool ended;
  };
  // Each row is a layout, the button pressed, the answer and whether that press ended the dialog.
  // In the last row 2139, a button of layout 3, is pressed in layout 0: the press is refused and
  // the answer 2 comes from the cancel that follows.
  const Case cases[] = {{0, 2194, 1, true}, {0, 2193, 7, true}, {0, 2192, 2, true},
                        {1, 2141, 1, true}, {2, 2140, 2, true}, {3, 2139, 1, true},
                        {3, 2137, 2, true}, {4, 2191, 1, true}, {0, 2139, 2, false}};
  for (const Case& c : cases) {
    // The cancel is used only when the press leaves the dialog open; without it a refused press
    // would leave nothing to end DoModal.
    UiDriver::instance().answerDialog({DialogAction::press(c.pressed), DialogAction::cancel()});
    NyVwWarningDlg dialog(L"Title", L"Message", c.layout, false, L"Tag");
    dialog.DoModal();
    const auto& shown = UiDriver::instance().dialogs().back();
    EXPECT_EQ(dialog.answer(), c.answer) << c.layout << " " << c.pressed;
    // A button of another layout is hidden: the user cannot press it, and Cancel ends the dialog.
    EXPECT_EQ(shown.actions.front().find(L"refused") == std::wstring::npos, c.ended) << shown.actions.front();
  }
}

TEST_F(LightingWarning, HelpOpensOnlyInTheLayoutsWithAHelpButton) {
  for (int layout : {0, 3}) {
    Korb::Testkit::clearHelp();
    UiDriver::instance().answerDialog([](Korb::Testkit::DialogUser& user) {
      // SendMessageW returns after the message is handled, so the help call is recorded before the
      // dialog is cancelled.
      SendMessageW(user.dialog(), WM_HELP, 0, 0);
      user.cancel();
    });
    NyVwWarningDlg dialog(L"Title", L"Message", layout, false, L"SunWindow");
    dialog.DoModal();
    EXPECT_EQ(Korb::Testkit::helpCalls().size(), layout == 3 ? 1u : 0u) << layout;
  }
  // This dialog is never shown and has layout 0, yet a direct call of OnDialogHelp opens the help:
  // the layout matters for WM_HELP only. The topic is the last constructor argument.
  NyVwWarningDlg palettesHelp(L"", L"", 0, false, L"SunWindow");
  palettesHelp.OnDialogHelp();
  ASSERT_FALSE(Korb::Testkit::helpCalls().empty());
  EXPECT_EQ(Korb::Testkit::helpCalls().back().topic, L"SunWindow");
}

// The message area is 80 pixels high. Three lines take 3 * 16 = 48 and free 32; five lines take
// all 80 and free none.
TEST_F(LightingWarning, AThreeLineMessageOf48PixelsMovesTheButtonsUp32AndShortensTheDialog) {
  struct Case {
    const wchar_t* message;
    LONG lineHeight;
    int shift;
  };
  // The last case has a message area of no width: one line a text line, no division by zero.
  for (const Case c : {Case{L"one\ntwo\nthree", 16, 32}, Case{L"a\nb\nc\nd\ne", 16, 0}, Case{L"", 0, 0}}) {
    MeasuredWarning dialog(L"Title", c.message, 0, false, L"Tag");
    // Set before DoModal, because lines are measured while the dialog is open.
    dialog.lineHeight = c.lineHeight;
    UiDriver::instance().answerDialog([&](Korb::Testkit::DialogUser& user) {
      dialog.before = dialog.placeOf(2194);
      dialog.GetWindowRect(&dialog.dialogBefore);
      dialog.FitMessageHeight();  // once more, from the place OnInitDialog left
      dialog.after = dialog.placeOf(2194);
      dialog.GetWindowRect(&dialog.dialogAfter);
      user.cancel();
    });
    dialog.DoModal();
    // Screen coordinates grow downwards, so a positive difference means that the button moved up.
    EXPECT_EQ(dialog.before.top - dialog.after.top, c.shift) << c.message;
    EXPECT_EQ((dialog.dialogBefore.bottom - dialog.dialogBefore.top) -
                  (dialog.dialogAfter.bottom - dialog.dialogAfter.top),
              c.shift)
        << c.message;
  }
  MeasuredWarning narrow(L"Title", L"x\ny", 0, false, L"Tag");
  UiDriver::instance().answerDialog([&](Korb::Testkit::DialogUser& user) {
    CWnd* message = narrow.GetDlgItem(0xFFFF);
    RECT placed{};
    message->GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates while MoveWindow takes the parent's client
    // coordinates; without the conversion the area would also change its place.
    narrow.ScreenToClient(&placed);
    message->MoveWindow(placed.left, placed.top, 0, placed.bottom - placed.top);
    narrow.before = narrow.placeOf(2194);
    narrow.FitMessageHeight();
    narrow.after = narrow.placeOf(2194);
    user.cancel();
  });
  narrow.DoModal();
  // With no width to wrap in, "x" and "y" count as one line each: 80 - 32 leaves a shift of 48.
  EXPECT_EQ(narrow.before.top - narrow.after.top, 80 - 2 * 16);
}
