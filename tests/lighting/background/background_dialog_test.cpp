// The background dialog, its pages and the adjust-image dialog, run as a user runs them: the rotation
// box, the three-colour option, the image browser and its checks, the adjust dialog's mapping and
// sliders, the kinds offered, the page of the input, what OK hands back and what Cancel takes back.
#include <gtest/gtest.h>

#include "core/resource_handle_switch.h"
#include "host/img/image_readers.h"
#include "host/img/rgba_png_file.h"
#include "host/mfc/host_dpi.h"
#include "host/mfc/list_view_model.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/file_system.h"
#include "lighting/background/adjust_image_dlg.h"
#include "lighting/background/background_colors.h"
#include "lighting/background/background_dlg.h"
#include "lighting/lighting_resources.h"

// Drives the modal background dialog from code: a test queues a handler with UiDriver, the dialog
// opens, and the handler acts in it before the opening call returns. Windows, pages and previews
// are checked inside the handler, while they exist; the answer and the background handed back are
// checked afterwards. A dialog opened from within another needs its own answer queued before the
// key or button that opens it. The lighting units are set before each test, while the tests that
// change the DPI or the slider mode put them back themselves.
extern "C" int customViewportBackground(int, NyDbBackground*, NyDbBackground**, NyDbObject*);
// The third argument receives the new background, which then belongs to the caller. It must point
// to null on entry, since a filled one makes the call answer 0 without showing a dialog.
extern "C" int showBackgroundDlg2(int, NyDbBackground*, NyDbBackground**, NyDbViewTableRecord*);

namespace {

using Korb::Testkit::DialogAction;
using Korb::Testkit::DialogUser;
using Korb::Testkit::UiDriver;

// The control id of the combo box of kinds. A kind such as CBackgroundDlg::kImage also serves as
// the index of its entry.
constexpr int kKindList = 5001;

// The name must be one the dictionary knows, as the variable found is used at once.
void setShort(const wchar_t* name, short value) {
  NyRxVariablesDictionary::get()->getVariable(name)->restoreValue(value);
}

// Runs the dialog on the input with the user's handler; the answer and what OK handed back.
struct DialogRun {
  int answer = -1;
  // Owns what the dialog handed back; null when the kind chosen was none.
  std::unique_ptr<NyDbBackground> result;
};
DialogRun runDialog(int kind, NyDbBackground* input, Korb::Testkit::DialogHandler handler) {
  // Queued first, because the call below returns only once the dialog has closed. For the same
  // reason handlers may capture a test's locals by reference.
  UiDriver::instance().answerDialog(std::move(handler));
  DialogRun run;
  NyDbBackground* result = nullptr;
  run.answer = showBackgroundDlg2(kind, input, &result, nullptr);
  run.result.reset(result);
  return run;
}

// Works only for a user of the background dialog itself while it is open; for a dialog nested in
// it the cast would give null.
CBackgroundDlg& backgroundDialogOf(DialogUser& user) {
  return *dynamic_cast<CBackgroundDlg*>(CWnd::FromHandle(user.dialog()));
}

int itemCount(DialogUser& user, int id) {
  return static_cast<int>(SendMessageW(user.control(id), CB_GETCOUNT, 0, 0));
}

class BackgroundDialog : public ::testing::Test {
 protected:
  // The session member is built before this runs, so the value lands in the session under test.
  // With 2 the kind list includes sun & sky.
  void SetUp() override { setShort(L"LIGHTINGUNITS", 2); }
  Korb::Testkit::HostSession session;
};

TEST_F(BackgroundDialog, TheRotationBoxTakesDigitsWithOneLeadingMinusAndClampsAtNinety) {
  // A lone "-" stays as typed and counts as 0, so that a number can still follow it. "45-" loses
  // the minus because it does not lead, and "3a0" loses its letter. Only values beyond the limit
  // warn: "-120" becomes -90 and "91" becomes 90, each with a message box.
  const struct {
    const wchar_t* typed;
    const wchar_t* shown;
    double rotation;
    bool warned;
  } cases[] = {
      {L"-", L"-", 0, false},   {L"-120", L"-90", -90, true}, {L"45-", L"45", 45, false},
      {L"91", L"90", 90, true}, {L"3a0", L"30", 30, false},
  };
  for (const auto& c : cases) {
    // The driver keeps collecting boxes across the cases, so only growth beyond this count belongs
    // to the present one.
    const std::size_t boxes = UiDriver::instance().messageBoxes().size();
    double rotation = -1;
    CString shown;
    runDialog(CBackgroundDlg::kGradient, nullptr, [&](DialogUser& user) {
      CGradientDlg& page = backgroundDialogOf(user).gradientPage();
      // The page is a window of its own inside the dialog, so its controls are looked up on the
      // page.
      DialogUser onPage(page.GetSafeHwnd(), nullptr);
      onPage.setText(5004, c.typed);
      page.GetDlgItemText(5004, shown);
      // Read from the page's own background, to show that the typed text has reached it before any
      // OK.
      rotation = page.background().rotation();
      user.cancel();
    });
    EXPECT_EQ(std::wstring(shown.GetString()), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(rotation, c.rotation) << c.typed;
    EXPECT_EQ(UiDriver::instance().messageBoxes().size() > boxes, c.warned) << c.typed;
  }
}

TEST_F(BackgroundDialog, TheThreeColourOptionSetsTheHeightAndKeepsTheHorizon) {
  DialogRun run = runDialog(CBackgroundDlg::kGradient, nullptr, [](DialogUser& user) {
    CGradientDlg& page = backgroundDialogOf(user).gradientPage();
    DialogUser onPage(page.GetSafeHwnd(), nullptr);
    // The middle colour's swatch, which has a use only with three colours and stays hidden until
    // then.
    EXPECT_FALSE(IsWindowVisible(onPage.control(5009)));
    onPage.check(5003, true);
    // The height is what tells the two forms apart: 0.33 with three colours, 0 with two. The
    // horizon stays at 0.5 through every change.
    EXPECT_DOUBLE_EQ(page.background().height(), 0.33);
    EXPECT_DOUBLE_EQ(page.background().horizon(), 0.5);
    EXPECT_TRUE(IsWindowVisible(onPage.control(5009)));
    onPage.check(5003, false);
    EXPECT_DOUBLE_EQ(page.background().height(), 0.0);
    EXPECT_DOUBLE_EQ(page.background().horizon(), 0.5);
    // Checked once more so that OK hands back the three-colour form, whose height is tested below.
    onPage.check(5003, true);
    user.ok();
  });
  ASSERT_EQ(run.answer, 1);
  auto* gradient = NyDbGradientBackground::cast(run.result.get());
  ASSERT_NE(gradient, nullptr);
  EXPECT_DOUBLE_EQ(gradient->height(), 0.33);
  // The page defaults answer OK unchanged.
  EXPECT_EQ(gradient->colorTop(), NyCmEntityColor(204, 204, 204));
  EXPECT_EQ(gradient->colorBottom(), NyCmEntityColor(51, 51, 51));
  DialogRun solid = runDialog(CBackgroundDlg::kSolid, nullptr, [](DialogUser& user) { user.ok(); });
  ASSERT_NE(NyDbSolidBackground::cast(solid.result.get()), nullptr);
  EXPECT_EQ(NyDbSolidBackground::cast(solid.result.get())->colorSolid(), NyCmEntityColor(128, 128, 255));
}

// Enter while a swatch has the focus picks that swatch's colour and leaves the focus on it; on any
// other control of a page it is the dialog's OK.
TEST_F(BackgroundDialog, TheOkKeyPicksTheColourOfTheFocusedSwatchAndElseConfirms) {
  UiDriver& ui = UiDriver::instance();
  const struct {
    int kind;
    int swatch;
    // Reads the colour that this case's swatch sets; each kind of background keeps its colours
    // under its own type.
    NyCmEntityColor (*picked)(const NyDbBackground&);
  } cases[] = {
      {CBackgroundDlg::kSolid, 5011,
       [](const NyDbBackground& b) { return NyDbSolidBackground::cast(&b)->colorSolid(); }},
      {CBackgroundDlg::kGradient, 5012,
       [](const NyDbBackground& b) { return NyDbGradientBackground::cast(&b)->colorTop(); }},
      {CBackgroundDlg::kGradient, 5009,
       [](const NyDbBackground& b) { return NyDbGradientBackground::cast(&b)->colorMiddle(); }},
      {CBackgroundDlg::kGradient, 5013,
       [](const NyDbBackground& b) { return NyDbGradientBackground::cast(&b)->colorBottom(); }},
  };
  for (const auto& c : cases) {
    bool stayedOpen = false, focusKept = false;
    DialogRun run = runDialog(c.kind, nullptr, [&](DialogUser& user) {
      // The middle swatch is hidden until the three-colour option is on, and a hidden control
      // could not be tried as a user would.
      if (c.swatch == 5009) user.check(5003, true);
      HWND swatch = user.control(c.swatch);
      SetFocus(swatch);
      // Queued before Enter, because Enter on the swatch opens the colour dialog at once. Control
      // 2010 is its text box, and "10,20,30" stands for red, green and blue.
      ui.answerDialog({DialogAction::setText(2010, L"10,20,30"), DialogAction::ok()});
      user.enter();
      // Taken between the two presses of Enter: had the first been the dialog's OK, the window
      // would be gone by now.
      stayedOpen = user.isOpen();
      focusKept = GetFocus() == swatch;
      // The same key on another control now closes the dialog, and the picked colour comes back in
      // the result.
      SetFocus(user.control(kKindList));
      user.enter();
    });
    EXPECT_TRUE(stayedOpen) << c.swatch;
    EXPECT_TRUE(focusKept) << c.swatch;
    ASSERT_EQ(run.answer, 1) << "Enter on the kind list confirms, " << c.swatch;
    ASSERT_NE(run.result, nullptr);
    EXPECT_EQ(c.picked(*run.result), NyCmEntityColor(10, 20, 30)) << c.swatch;
  }
  // On the image page's file box Enter confirms too; the page is not closed by it.
  DialogRun image = runDialog(CBackgroundDlg::kImage, nullptr, [&](DialogUser& user) {
    SetFocus(user.control(5010));
    user.enter();
  });
  EXPECT_EQ(image.answer, 1);
  EXPECT_NE(NyDbImageBackground::cast(image.result.get()), nullptr);
}

// A colour chosen by index stays an index: the swatch and the preview show its palette colour, the
// background hands it back as the index, and the colour dialog opens on the index the next time.
TEST_F(BackgroundDialog, AColourByIndexStaysAnIndexAndShowsThePalettesColour) {
  // An index is looked up in the palette for display, while a colour given by its three parts
  // passes through unchanged.
  EXPECT_EQ(EntityColorToRgb(NyCmEntityColor::fromIndex(5)), COLORREF(nyedGetRGB(5)));
  EXPECT_EQ(EntityColorToRgb(NyCmEntityColor(10, 20, 30)), RGB(10, 20, 30));
  UiDriver& ui = UiDriver::instance();
  COLORREF swatch = 0, preview = 0;
  DialogRun run = runDialog(CBackgroundDlg::kSolid, nullptr, [&](DialogUser& user) {
    CBackgroundDlg& dialog = backgroundDialogOf(user);
    ui.answerDialog({DialogAction::setText(2010, L"5"), DialogAction::ok()});
    user.press(5011);
    swatch = dialog.solidPage().swatch().colour();
    // A failed ASSERT in here leaves only the handler; the rest of the test still runs.
    ASSERT_NE(dialog.solidPreview().showWindow(), nullptr);
    preview = dialog.solidPreview().showWindow()->colour(1);
    user.ok();
  });
  EXPECT_EQ(swatch, COLORREF(nyedGetRGB(5)));
  EXPECT_EQ(preview, COLORREF(nyedGetRGB(5)));
  ASSERT_NE(NyDbSolidBackground::cast(run.result.get()), nullptr);
  EXPECT_EQ(NyDbSolidBackground::cast(run.result.get())->colorSolid(), NyCmEntityColor::fromIndex(5));
  std::wstring opened;
  // With -1 the input decides which page opens. The background of the first run is fed back in, so
  // the swatch starts from index 5.
  runDialog(-1, run.result.get(), [&](DialogUser& user) {
    ui.answerDialog([&](DialogUser& colours) {
      wchar_t text[32] = {};
      // The text is read while the colour dialog is open; both dialogs are then cancelled, as
      // nothing is to change.
      GetWindowTextW(colours.control(2010), text, 32);
      opened = text;
      colours.cancel();
    });
    user.press(5011);
    user.cancel();
  });
  EXPECT_EQ(opened, L"5");
}

// Where the pointer rests a tip tells what is there: the page's own texts for its controls (none
// for a label), the show window's colours over the gradient preview, the image preview's file.
TEST_F(BackgroundDialog, ThePagesAndPreviewsTellTheirTips) {
  Korb::Testkit::TempFolder folder;
  std::string error;
  ASSERT_TRUE(
      Korb::Img::writeRgbaPngFile(folder / "sky.png", 8, 8, std::vector<std::uint8_t>(256, 128), error));
  runDialog(CBackgroundDlg::kGradient, nullptr, [&](DialogUser& user) {
    CBackgroundDlg& dialog = backgroundDialogOf(user);
    ASSERT_NE(dialog.GetToolTipCtrl(), nullptr);
    const HWND tip = dialog.GetToolTipCtrl()->GetSafeHwnd();
    const struct {
      int id;
      const wchar_t* text;
    } cases[] = {{5012, L"Click to choose the top color"},
                 {5013, L"Click to choose the bottom color"},
                 {5003, L"Blend three colors: top, middle and bottom"},
                 {5004, L"Rotation of the gradient in degrees, from -90 to 90"},
                 {5025, L""}};
    for (const auto& c : cases) {
      EXPECT_EQ(Korb::hoverTooltip(tip, user.control(c.id), {2, 2}), c.text) << c.id;
      // Without this the pointer would go from one control straight to the next; each case is to
      // begin with a fresh arrival.
      Korb::hoverTooltip(tip, dialog.GetSafeHwnd(), {0, 0});  // the pointer leaves
    }
    // Changes the rotation so that the preview's tip has to follow the page: it names 30 degrees
    // next to the two default colours.
    user.setText(5004, L"30");
    CShowDlg* show = dialog.gradientPreview().showWindow();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->tipActive());
    // The show window brings its own tip control, while the pages and the image preview share the
    // dialog's.
    EXPECT_EQ(Korb::hoverTooltip(show->tip()->GetSafeHwnd(), show->GetSafeHwnd(), {3, 3}),
              L"Gradient from 204, 204, 204 to 51, 51, 51, turned 30 degrees");
    user.chooseIndex(kKindList, CBackgroundDlg::kImage);
    const HWND image = dialog.imagePreview().GetSafeHwnd();
    EXPECT_EQ(Korb::hoverTooltip(tip, image, {3, 3}), L"No image file chosen");
    Korb::hoverTooltip(tip, dialog.GetSafeHwnd(), {0, 0});
    user.setText(5010, folder.hostPath("sky.png"));
    // The same window told of no file a moment ago, so its text follows the file box and is not
    // fixed when the dialog opens.
    EXPECT_EQ(Korb::hoverTooltip(tip, image, {3, 3}), L"Image " + folder.hostPath("sky.png"));
    user.cancel();
  });
}

// The sky preview's 290 by 145 pixels scaled by 1.25 round half away from zero: 363 (not the 362 of
// truncating or of rounding to even) by 181.
TEST_F(BackgroundDialog, TheSkyPreviewsSizeIsScaledByTheDpiAndRoundedHalfAwayFromZero) {
  // 120 against the usual 96 is the factor 1.25. It is set before the dialog is built and put back
  // right after the run, ahead of the checks.
  Korb::setHostDpi(120);
  SIZE sky{};
  runDialog(CBackgroundDlg::kNone, nullptr, [&](DialogUser& user) {
    const HWND frame = user.control(5022);
    for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      // The sky preview is found by its type among the frame's children. A child without a lasting
      // window object gives null here and is passed over.
      if (dynamic_cast<NyBackgroundPreviewByGs*>(CWnd::FromHandlePermanent(child)) == nullptr) continue;
      RECT r{};
      GetClientRect(child, &r);
      sky = {r.right, r.bottom};
    }
    user.cancel();
  });
  Korb::setHostDpi(96);
  EXPECT_EQ(sky.cx, 363);
  EXPECT_EQ(sky.cy, 181);
}

// While sun & sky makes the dialog resizable, a new size places the controls by the dialog's table:
// the kind list and the page grow, the preview frame moves by half the change, the buttons move.
TEST_F(BackgroundDialog, ANewSizeUnderSunAndSkyPlacesTheControlsByTheTable) {
  // A control's place in the dialog's client coordinates, so that only movement within the dialog
  // counts and not where the dialog stands on the screen.
  const auto placeOf = [](HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  };
  const struct {
    int id;
    int left, top, right, bottom;  // the change of each edge when the dialog grows by 100 by 40
  } cases[] = {{5001, 0, 0, 100, 0},  {5022, 50, 0, 50, 0},  {5002, 0, 0, 100, 40},
               {1, 100, 40, 100, 40}, {2, 100, 40, 100, 40}, {9, 100, 40, 100, 40}};
  runDialog(CBackgroundDlg::kSunSky, nullptr, [&](DialogUser& user) {
    const HWND dialog = user.dialog();
    std::vector<RECT> before;
    // Measured before the window changes and in the order of the cases, so that the same index
    // finds both places of a control.
    for (const auto& c : cases) before.push_back(placeOf(dialog, c.id));
    RECT window{};
    GetWindowRect(dialog, &window);
    MoveWindow(dialog, window.left, window.top, window.right - window.left + 100,
               window.bottom - window.top + 40, TRUE);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const RECT after = placeOf(dialog, cases[i].id);
      EXPECT_EQ(after.left - before[i].left, cases[i].left) << cases[i].id;
      EXPECT_EQ(after.top - before[i].top, cases[i].top) << cases[i].id;
      EXPECT_EQ(after.right - before[i].right, cases[i].right) << cases[i].id;
      EXPECT_EQ(after.bottom - before[i].bottom, cases[i].bottom) << cases[i].id;
    }
    user.cancel();
  });
}

TEST_F(BackgroundDialog, TheKindListOffersSunAndSkyOnlyForPhotometricLightingOutsideTheAlternateTitle) {
  const struct {
    short units;
    int kind;
    int entries;
  } cases[] = {{2, 0, 5}, {0, 0, 4}, {2, -2, 4}, {1, 7, 5}};
  // Units 0 take sun & sky off the list, and so does kind -2, the alternate title, even with units
  // 2: four entries instead of five. Kind 7 is no entry of the list and opens on none.
  for (const auto& c : cases) {
    setShort(L"LIGHTINGUNITS", c.units);
    // The combo box answers -1 for no selection, so -2 can only mean that the handler never ran.
    int entries = 0, selected = -2;
    const DialogRun run = runDialog(c.kind, nullptr, [&](DialogUser& user) {
      entries = itemCount(user, kKindList);
      selected = static_cast<int>(SendMessageW(user.control(kKindList), CB_GETCURSEL, 0, 0));
      user.ok();
    });
    EXPECT_EQ(entries, c.entries) << c.units << " " << c.kind;
    EXPECT_EQ(selected, 0) << "kind " << c.kind << " opens on none";
    EXPECT_EQ(run.answer, 1);
    EXPECT_EQ(run.result, nullptr);  // none hands back no background
  }
}

TEST_F(BackgroundDialog, AnImageInputOpensItsPageWithItsFileNameAndAFilledResultAnswersAtOnce) {
  NyDbImageBackground input;
  input.setImageFilename(L"C:\\pictures\\sky.png");
  CString shown;
  int selected = -1;
  // No kind is given, so both the chosen entry and the file name on the page have to come from the
  // input.
  runDialog(-1, &input, [&](DialogUser& user) {
    selected = static_cast<int>(SendMessageW(user.control(kKindList), CB_GETCURSEL, 0, 0));
    backgroundDialogOf(user).imagePage().GetDlgItemText(5010, shown);
    user.cancel();
  });
  EXPECT_EQ(selected, CBackgroundDlg::kImage);
  EXPECT_EQ(std::wstring(shown.GetString()), L"C:\\pictures\\sky.png");

  const std::size_t shownDialogs = UiDriver::instance().dialogs().size();
  NyDbSolidBackground held;
  // This background lives on the stack, so the call must neither free nor replace it. The
  // unchanged count of dialogs shows that it answered before opening one.
  NyDbBackground* result = &held;
  EXPECT_EQ(showBackgroundDlg2(0, nullptr, &result, nullptr), 0);
  EXPECT_EQ(UiDriver::instance().dialogs().size(), shownDialogs);
  // Only viewports own backgrounds through this door.
  NyDbBackground* none = nullptr;
  NyDbViewTableRecord view;
  // A view record is no viewport, and neither is null; both are answered with 0, and no handler is
  // queued for a dialog.
  EXPECT_EQ(customViewportBackground(0, nullptr, &none, &view), 0);
  EXPECT_EQ(customViewportBackground(0, nullptr, &none, nullptr), 0);
}

TEST_F(BackgroundDialog, CancelAbortsWhatTheDialogChangedInTheDrawing) {
  const NyDbObjectId layer = curDoc()->database()->layerZero();
  runDialog(CBackgroundDlg::kSolid, nullptr, [&](DialogUser& user) {
    NyDbObjectPointer<NyDbLayerTableRecord> record(layer, NyDb::kForWrite);
    record->setIsOff(true);
    // Closed before Cancel, so what has to be undone is a finished change and not one still open
    // for writing.
    record->close();
    user.cancel();
  });
  // Opened again from the drawing after the dialog is gone: the layer must be on as before.
  NyDbObjectPointer<NyDbLayerTableRecord> record(layer, NyDb::kForRead);
  EXPECT_FALSE(record->isOff());
}

// An image file for the browser and the adjust dialog.
std::wstring pictureIn(const Korb::Testkit::TempFolder& folder, const char* name) {
  std::string error;
  Korb::Img::writeRgbaPngFile(folder / name, 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 128), error);
  return folder.hostPath(name);
}

TEST_F(BackgroundDialog, BrowseOffersEightFiltersAndAsksAgainAfterAMissingAndAnUnsupportedFile) {
  Korb::Testkit::TempFolder folder;
  const std::wstring picture = pictureIn(folder, "sky.png");
  // The bytes are those of a good picture, so the later refusal rests on the ending of the name
  // alone.
  std::filesystem::copy_file(folder / "sky.png", folder / "sky.rle");
  UiDriver& ui = UiDriver::instance();
  // Three answers serve two dialogs: the missing file and the unsupported one go to the first, the
  // good picture to the second.
  ui.answerFileDialog(folder.hostPath("missing.png"));
  ui.answerFileDialog(folder.hostPath("sky.rle"));
  ui.answerFileDialog(picture);
  const std::size_t files = ui.fileDialogs().size(), boxes = ui.messageBoxes().size();
  CString shown;
  std::wstring stored;
  runDialog(CBackgroundDlg::kImage, nullptr, [&](DialogUser& user) {
    CImageDlg& page = backgroundDialogOf(user).imagePage();
    DialogUser onPage(page.GetSafeHwnd(), nullptr);
    // Adjusting needs a file, so its button is disabled until browsing has supplied one.
    EXPECT_FALSE(IsWindowEnabled(onPage.control(5007)));
    // One press goes through all three answers and returns when a picture has been accepted.
    onPage.press(5006);
    page.GetDlgItemText(5010, shown);
    stored = page.background().imageFilename();
    EXPECT_TRUE(IsWindowEnabled(onPage.control(5007)));
    user.cancel();
  });
  // The file dialog itself keeps asking for a file that is not there; the page refuses what it
  // cannot show and opens the dialog again.
  ASSERT_EQ(ui.fileDialogs().size(), files + 2);
  EXPECT_EQ(ui.fileDialogs()[files].filters.size(), 8u);
  ASSERT_EQ(ui.messageBoxes().size(), boxes + 2);
  // The boxes come in the order of the answers, first for the missing file and then for the one
  // that cannot be shown.
  EXPECT_NE(ui.messageBoxes()[boxes].text.find(L"missing.png"), std::wstring::npos);
  EXPECT_NE(ui.messageBoxes()[boxes + 1].text.find(L"sky.rle"), std::wstring::npos);
  // The page holds the host's form of the path, so it is turned into a native one before it is
  // compared with the folder's.
  EXPECT_EQ(Korb::nativePath(shown.GetString()), folder / "sky.png");
  EXPECT_EQ(Korb::nativePath(stored), folder / "sky.png");
  // The ending is compared without regard to case.
  EXPECT_TRUE(CImageDlg::isSupportedImageName(L"a.JPEG"));
  EXPECT_FALSE(CImageDlg::isSupportedImageName(L"a.dlb"));
}

TEST_F(BackgroundDialog, AdjustIsRefusedWithoutAFileAndMapsThePlacementBothWays) {
  Korb::Testkit::TempFolder folder;
  const std::wstring picture = pictureIn(folder, "sky.png");
  UiDriver& ui = UiDriver::instance();
  const std::size_t boxes = ui.messageBoxes().size();
  NyDbImageBackground input;
  // A name is present but its file is not, so the adjust button can be pressed and the check falls
  // to the press itself.
  input.setImageFilename(folder.hostPath("gone.png"));
  // Both placements are set at once to show which of them the adjust dialog takes up.
  input.setFitToScreen(true);
  input.setUseTiling(true);
  input.setYOffset(40);
  int shownPosition = -1;
  double shownYOffset = 0;
  DialogRun run = runDialog(-1, &input, [&](DialogUser& user) {
    CImageDlg& page = backgroundDialogOf(user).imagePage();
    DialogUser onPage(page.GetSafeHwnd(), nullptr);
    // No answer is queued for the adjust dialog yet: this press may bring up a message box and
    // nothing more.
    onPage.press(5007);  // the file is not there
    EXPECT_EQ(ui.messageBoxes().size(), boxes + 1);
    onPage.setText(5010, picture);
    ui.answerDialog([&](DialogUser& adjust) {
      auto& dialog = *dynamic_cast<CAdjustImageDlg*>(CWnd::FromHandle(adjust.dialog()));
      // Both values are read before anything is moved, so they show how the background was carried
      // into the dialog: its offset of 40 arrives as -40.
      shownPosition = dialog.position;
      shownYOffset = dialog.yOffset;
      // Picks the offset mode outright, because the mode is kept from earlier runs and decides
      // what the slider changes.
      adjust.check(5016, true);
      adjust.slide(5015, 300);
      adjust.ok();
    });
    onPage.press(5007);
    user.ok();
  });
  EXPECT_EQ(shownPosition, CAdjustImageDlg::kTile);  // tiling wins over fitting the screen
  EXPECT_DOUBLE_EQ(shownYOffset, -40);
  auto* image = NyDbImageBackground::cast(run.result.get());
  ASSERT_NE(image, nullptr);
  // The vertical slider at 300 comes back as 300, so the change of sign on the way in does not
  // reach the stored background.
  EXPECT_DOUBLE_EQ(image->yOffset(), 300);
  EXPECT_TRUE(image->useTiling());
  // The input had this set as well; handing back the tile position clears it, so only one
  // placement remains.
  EXPECT_FALSE(image->fitToScreen());
  EXPECT_EQ(image->imageFilename(), picture);
}

// Runs the adjust dialog alone on the file with the handler; the dialog's values after it.
struct Adjusted {
  int answer = 0;
  int position = 0;
  int aspectLock = 0;
  double xScale = 0, yScale = 0, xOffset = 0, yOffset = 0;
};
Adjusted adjust(const std::wstring& file, int position, Korb::Testkit::DialogHandler handler,
                int aspectLock = 0, double scale = 0.5) {
  // Has to be in place while the dialog runs, since the dialog's template and texts come from the
  // lighting resources.
  const ResourceHandleSwitch resources(lightingResources());
  CAdjustImageDlg dialog;
  dialog.fileName = file.c_str();
  dialog.position = position;
  dialog.aspectLock = aspectLock;
  dialog.xScale = dialog.yScale = scale;
  dialog.xOffset = 12;
  UiDriver::instance().answerDialog(std::move(handler));
  Adjusted out;
  out.answer = int(dialog.DoModal());
  out.position = dialog.position;
  out.aspectLock = dialog.aspectLock;
  out.xScale = dialog.xScale, out.yScale = dialog.yScale, out.xOffset = dialog.xOffset,
  out.yOffset = dialog.yOffset;
  return out;
}

TEST_F(BackgroundDialog, AdjustSlidersScaleOffsetLockAndResetAndTheModeOutlivesTheRun) {
  Korb::Testkit::TempFolder folder;
  const std::wstring picture = pictureIn(folder, "sky.png");
  // The mode belongs to the class and not to one dialog, so the test begins from a known one and
  // restores it at the end.
  CAdjustImageDlg::setSliderMode(CAdjustImageDlg::kOffsetMode);
  // Another position resets the values and clears the lock; stretch disables the sliders.
  bool slidersEnabled = true;
  Adjusted moved = adjust(
      picture, CAdjustImageDlg::kCentre,
      [&](DialogUser& user) {
        user.chooseIndex(5019, CAdjustImageDlg::kStretch);
        // True if either control is still enabled, so the check below needs both to be disabled.
        slidersEnabled = IsWindowEnabled(user.control(5014)) || IsWindowEnabled(user.control(5018));
        user.ok();
      },
      1);
  EXPECT_FALSE(slidersEnabled);
  EXPECT_EQ(moved.position, CAdjustImageDlg::kStretch);
  // The scale went in as 0.5 and the offset as 12; choosing another position put back 1 and 0.
  EXPECT_DOUBLE_EQ(moved.xScale, 1.0);
  EXPECT_DOUBLE_EQ(moved.xOffset, 0.0);
  EXPECT_EQ(moved.aspectLock, 0);
  // Scale mode with the lock: 25 gives both scales 2.5 and the vertical slider -25; 0 keeps them.
  int vertical = 0;
  CString tip;
  Adjusted scaled = adjust(
      picture, CAdjustImageDlg::kTile,
      [&](DialogUser& user) {
        // Switches the sliders from offset to scale, where ten steps make a scale of 1.
        user.check(5017, true);
        user.slide(5014, 25);
        // With the lock on, the other slider follows. The vertical one runs the opposite way, so
        // the same scale of 2.5 stands at -25.
        vertical = static_cast<int>(SendMessageW(user.control(5015), TBM_GETPOS, 0, 0));
        // A scale of zero would leave no image, so this position changes nothing and 2.5 stays.
        user.slide(5014, 0);
        // Passing false asks for the vertical slider's text, where -25 reads as 2.5.
        tip = dynamic_cast<CAdjustImageDlg*>(CWnd::FromHandle(user.dialog()))->sliderTip(false, -25);
        user.ok();
      },
      1);
  EXPECT_DOUBLE_EQ(scaled.xScale, 2.5);
  EXPECT_DOUBLE_EQ(scaled.yScale, 2.5);
  EXPECT_EQ(vertical, -25);
  EXPECT_EQ(std::wstring(tip.GetString()), L"Y scale: 2.5");
  // The scale mode is the next run's mode; Reset there puts the scales back to 1.
  EXPECT_EQ(CAdjustImageDlg::sliderMode(), CAdjustImageDlg::kScaleMode);
  int horizontal = 0;
  Adjusted reset = adjust(picture, CAdjustImageDlg::kTile, [&](DialogUser& user) {
    // Read before Reset is pressed, while the slider still shows the scale the dialog was opened
    // with.
    horizontal = static_cast<int>(SendMessageW(user.control(5014), TBM_GETPOS, 0, 0));
    user.press(5051);
    user.ok();
  });
  EXPECT_EQ(horizontal, 5);  // scale 0.5 on the scale slider
  EXPECT_DOUBLE_EQ(reset.xScale, 1.0);
  EXPECT_DOUBLE_EQ(reset.yScale, 1.0);
  CAdjustImageDlg::setSliderMode(CAdjustImageDlg::kOffsetMode);
}

}  // namespace

namespace {

TEST_F(BackgroundDialog, ThePreviewFrameShowsThePagesBackground) {
  Korb::Testkit::TempFolder folder;
  runDialog(CBackgroundDlg::kSolid, nullptr, [&](DialogUser& user) {
    CBackgroundDlg& dialog = backgroundDialogOf(user);
    HWND preview = dialog.solidPreview().GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(preview));
    ASSERT_NE(dialog.solidPreview().showWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog.solidPreview().showWindow()->GetSafeHwnd()));
    RECT r{};
    GetWindowRect(dialog.solidPreview().showWindow()->GetSafeHwnd(), &r);
    RECT p{};
    GetWindowRect(preview, &p);
    // Equal widths show that the inner window fills the preview from side to side.
    EXPECT_EQ(r.right - r.left, p.right - p.left);
    user.apply(DialogAction::savePicture(5022, folder.hostPath("solid.png")));
    Korb::Img::DecodedImage image;
    std::string error;
    ASSERT_TRUE(Korb::Img::readImageByContent(folder / "solid.png", image, error)) << error;
    // Four bytes a pixel, row by row: in a picture of 8 by 8 the middle is at (4 * 8 + 4) * 4 =
    // 144. The middle keeps clear of any border of the frame.
    const std::uint8_t* middle =
        &image.rgba[(std::size_t(image.height / 2) * image.width + image.width / 2) * 4];
    // Red, green and blue of the solid page's default colour, 128, 128, 255, which shows that the
    // page's background was really drawn.
    EXPECT_EQ(middle[0], 128);
    EXPECT_EQ(middle[1], 128);
    EXPECT_EQ(middle[2], 255);
    user.cancel();
  });
}

}  // namespace
