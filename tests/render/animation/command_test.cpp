// ANIPATH: where it refuses to run, the dialog's first opening, and the frame it reports.
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/scene/light.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/gdi_object.h"
#include "render/animation/animation_frame_store.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;

// Writes through the variable's own dictionary entry, while the tests further down set
// CAMERADISPLAY and LIGHTGLYPHDISPLAY with nyedSetVarValue. The entry is used without a check, so
// name must be a variable the dictionary knows.
void setVariable(const wchar_t* name, const NyVariableValue& value) {
  // Read-only for users; the host changes them itself.
  NyRxVariablesDictionary::get()->getVariable(name)->restoreValue(value);
}

// Each case puts one variable into the state that forbids the command, runs it, and expects that
// state's own message on the command line and no window at all. No answer is queued, because none
// should be asked for.
TEST_F(AniPath, RefusedInPaperSpaceReferenceEditingAndTheBlockEditor) {
  struct Case {
    const wchar_t* variable;
    NyVariableValue value;
    unsigned message;
  };
  const Case cases[] = {{L"CVPORT", short{1}, IDS_ANIPATH_IN_PAPER_SPACE},
                        {L"REFEDITNAME", std::wstring(L"DOOR"), IDS_ANIPATH_IN_REFEDIT},
                        {L"BLOCKEDITOR", short{1}, IDS_ANIPATH_IN_BLOCK_EDITOR}};
  for (const Case& c : cases) {
    // The old value goes back at the end of each turn, so the next case is refused for its own
    // variable and not for the one before it.
    NyVariableValue kept;
    nyedGetVarValue(c.variable, kept);
    setVariable(c.variable, c.value);
    const std::wstring printed = runAniPath();
    EXPECT_NE(printed.find(string(c.message)), std::wstring::npos) << c.message;
    EXPECT_TRUE(UiDriver::instance().dialogs().empty()) << c.message;
    setVariable(c.variable, kept);
  }
}

// The dialogs are named for the host, which keeps their placement: moved and closed, the dialog
// opens again where it was left.
TEST_F(AniPath, TheDialogOpensWhereItWasLeft) {
  // Both rectangles live outside the handlers, which fill them by reference while the dialog is
  // open; the comparison comes after the second run has closed it.
  RECT first{};
  answer([&](DialogUser& user) {
    CMotionPathDlg& dialog = *openMotionPathDialog();
    EXPECT_EQ(dialog.GetDialogName().str(), L"NyMotionPath");
    EXPECT_EQ(dialog.m_namedPaths.nameDialog.GetDialogName().str(), L"NyMotionPathName");
    GetWindowRect(user.dialog(), &first);
    // SWP_NOSIZE makes the two zero sizes ignored, so only the position changes, by 150 to the
    // right and 40 down.
    SetWindowPos(user.dialog(), nullptr, first.left + 150, first.top + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    user.cancel();
  });
  runAniPath();
  RECT second{};
  answer([&](DialogUser& user) {
    GetWindowRect(user.dialog(), &second);
    user.cancel();
  });
  runAniPath();
  EXPECT_EQ(second.left, first.left + 150);
  EXPECT_EQ(second.top, first.top + 40);
  // Only the position was moved, so the width must come back unchanged.
  EXPECT_EQ(second.right - second.left, first.right - first.left);
}

// The five combos show their texts in the dialog's font (the dialog's controls have none of their
// own).
TEST_F(AniPath, TheCombosHaveTheDialogsFont) {
  answer([&](DialogUser& user) {
    const LRESULT dialogFont = SendMessageW(user.dialog(), WM_GETFONT, 0, 0);
    // Without this check the loop could pass with zero on both sides, which is what a window
    // without a font of its own answers.
    EXPECT_NE(dialogFont, 0);
    for (int combo : {IDC_CAMERA_LINK, IDC_TARGET_LINK, IDC_RESOLUTION, IDC_FRAME_STYLE, IDC_VIDEO_FORMAT}) {
      EXPECT_EQ(SendMessageW(user.control(combo), WM_GETFONT, 0, 0), dialogFont) << combo;
    }
    // The frame rate field stands for the controls that were given no font, and so shows that the
    // combos were given theirs explicitly.
    EXPECT_EQ(SendMessageW(user.control(IDC_FRAME_RATE), WM_GETFONT, 0, 0), 0);
    user.cancel();
  });
  runAniPath();
}

// Both pick buttons show the pick image of the resource library.
TEST_F(AniPath, ThePickButtonsShowTheirImage) {
  answer([&](DialogUser& user) {
    const auto camera = SendMessageW(user.control(IDC_PICK_CAMERA), BM_GETIMAGE, IMAGE_BITMAP, 0);
    EXPECT_NE(camera, 0);
    // The same handle on both buttons means one shared image, not two copies.
    EXPECT_EQ(SendMessageW(user.control(IDC_PICK_TARGET), BM_GETIMAGE, IMAGE_BITMAP, 0), camera);
    BITMAP face{};
    // For a bitmap GetObject returns the number of bytes it stored, so a full BITMAP proves the
    // handle valid before its size is read.
    EXPECT_EQ(GetObjectW(reinterpret_cast<HGDIOBJ>(camera), sizeof face, &face),
              static_cast<int>(sizeof face));
    EXPECT_EQ(face.bmWidth, 16);
    EXPECT_EQ(face.bmHeight, 16);
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, FirstOpeningShowsTheDefaults) {
  // The expectations in the handler count for nothing if it never runs; this flag, checked after
  // the run, shows that it did.
  bool seen = false;
  answer([&](DialogUser& user) {
    seen = true;
    // The three values agree with each other: 30 frames at 30 a second last 1 second.
    EXPECT_EQ(text(user, IDC_FRAME_RATE), L"30");
    EXPECT_EQ(text(user, IDC_FRAMES), L"30");
    EXPECT_EQ(text(user, IDC_DURATION), L"1");
    EXPECT_EQ(chosen(user, IDC_RESOLUTION), L"320 x 240");
    EXPECT_EQ(chosen(user, IDC_VIDEO_FORMAT), L"WMV");
    EXPECT_TRUE(checked(user, IDC_CORNER_DECELERATION));
    EXPECT_FALSE(checked(user, IDC_REVERSE));
    EXPECT_TRUE(checked(user, IDC_DISPLAY_PREVIEW));
    EXPECT_TRUE(checked(user, IDC_CAMERA_ON_PATH));
    EXPECT_TRUE(checked(user, IDC_TARGET_ON_PATH));
    EXPECT_EQ(chosen(user, IDC_FRAME_STYLE), string(IDS_STYLE_CURRENT_VIEWPORT));
    // No paths in the drawing: nothing to record or preview.
    EXPECT_FALSE(enabled(user, IDOK));
    EXPECT_FALSE(enabled(user, IDC_PREVIEW));
    user.cancel();
  });
  runAniPath();
  EXPECT_TRUE(seen);
  ASSERT_EQ(UiDriver::instance().dialogs().size(), 1u);
  EXPECT_EQ(UiDriver::instance().dialogs()[0].title, string(IDS_MOTION_PATH_TITLE));
}

TEST_F(AniPath, OkAndPreviewNeedTwoDifferentChosenLinks) {
  addCurvePath(L"Path1", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  answer([&](DialogUser& user) {
    // Both links start on the drawing's last path, and the no-target entry comes first for the target.
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Path1");
    EXPECT_EQ(chosen(user, IDC_TARGET_LINK), L"Path1");
    EXPECT_EQ(items(user, IDC_TARGET_LINK), (std::vector<std::wstring>{string(IDS_NO_TARGET), L"Path1"}));
    EXPECT_FALSE(enabled(user, IDOK));
    EXPECT_FALSE(enabled(user, IDC_PREVIEW));
    // With Path1 on both sides the buttons stay off. Choosing no target leaves the camera on Path1
    // and makes the two links differ, which is enough to enable both.
    user.choose(IDC_TARGET_LINK, string(IDS_NO_TARGET));
    EXPECT_TRUE(enabled(user, IDOK));
    EXPECT_TRUE(enabled(user, IDC_PREVIEW));
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, FrameIdIsZeroWithoutOpenDialogAndFollowsTheRecordedFrame) {
  EXPECT_EQ(getAnimationFrameId(), 0);
  answer([&](DialogUser& user) {
    EXPECT_EQ(getAnimationFrameId(), 0);
    openMotionPathDialog()->m_recording.frameNumber = 3;
    EXPECT_EQ(getAnimationFrameId(), 3);
    // This store is a local of the handler while the dialog only holds its address, so the pointer
    // is cleared again before the handler ends.
    AnimationFrameStore playing;
    playing.currentIndex = 7;
    openMotionPathDialog()->m_playback.frameStore = &playing;
    // The recording still says 3, so the 7 shows that a playing store takes precedence over the
    // recorded frame number.
    EXPECT_EQ(getAnimationFrameId(), 7);
    openMotionPathDialog()->m_playback.frameStore = nullptr;
    user.cancel();
  });
  runAniPath();
  EXPECT_EQ(getAnimationFrameId(), 0);
}

TEST_F(AniPath, CameraDisplayIsSwitchedOffWhileOpenAndPutBack) {
  // Starts from 1 so that both the switch to 0 and the return to 1 can be seen.
  nyedSetVarValue(L"CAMERADISPLAY", short{1});
  NyVariableValue during;
  answer([&](DialogUser& user) {
    nyedGetVarValue(L"CAMERADISPLAY", during);
    user.cancel();
  });
  runAniPath();
  EXPECT_EQ(std::get<short>(during), 0);
  NyVariableValue after;
  nyedGetVarValue(L"CAMERADISPLAY", after);
  EXPECT_EQ(std::get<short>(after), 1);
}

// Runs the command once and returns the value LIGHTGLYPHDISPLAY had while the dialog was open. The
// handler writes into a local by reference, which is filled by the time runAniPath returns.
short glyphsWhileOpen() {
  NyVariableValue during;
  answer([&](DialogUser& user) {
    nyedGetVarValue(L"LIGHTGLYPHDISPLAY", during);
    user.cancel();
  });
  runAniPath();
  return std::get<short>(during);
}

// The same drawing is tried twice, first without a light and then with one, so the light is the
// only difference between the 1 and the 0.
TEST_F(AniPath, LightGlyphsAreHiddenWhileOpenOnlyWhenTheDrawingHasLights) {
  nyedSetVarValue(L"LIGHTGLYPHDISPLAY", short{1});
  EXPECT_EQ(glyphsWhileOpen(), 1);
  addEntity(new NyDbLight());
  EXPECT_EQ(glyphsWhileOpen(), 0);
  NyVariableValue after;
  nyedGetVarValue(L"LIGHTGLYPHDISPLAY", after);
  EXPECT_EQ(std::get<short>(after), 1);
}

}  // namespace
