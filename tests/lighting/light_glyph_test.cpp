// The light glyph settings: the size kept in the profile, and the preview's glyph on its share of the
// square in the drawing window's colours (the paper's in a layout's paper space).
#include <gtest/gtest.h>

#include <algorithm>

#include "host/testkit/host_session.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/ed/system_variables.h"
#include "lighting/light_glyph_preview.h"

namespace {

// The box starts inside out, so the first ink pixel sets all four sides through min and max. A
// drawing without ink keeps right below left.
struct InkBox {
  int left = 1000;
  int top = 1000;
  int right = -1;
  int bottom = -1;
  COLORREF background = 0;
};

// Draws the glyph on a 100 x 100 bitmap and finds where its ink lies.
InkBox drawGlyph(int type, int size) {
  CBitmap bitmap;
  bitmap.CreateBitmap(100, 100, 1, 32, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  DrawLightGlyph(dc, CRect(0, 0, 100, 100), type, size, RGB(0, 0, 0));
  InkBox box;
  // The corner stands for the background, which holds as long as the glyph stays clear of it; at
  // size 100 the ink begins at 25.
  box.background = dc.GetPixel(0, 0);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // Whatever differs from the corner counts as ink, whichever colour it has, so blended edge
      // pixels widen the box too.
      if (dc.GetPixel(x, y) == box.background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  // The bitmap is taken out of the device context before both are destroyed, as GDI does not
  // delete a bitmap that is still selected.
  dc.SelectObject(old);
  return box;
}

void setShort(const wchar_t* name, short value) {
  NyRxVariablesDictionary::get()->getVariable(name)->restoreValue(value);
}

// On the 100 pixel square 15 percent is 15 pixels; centred, they begin at 42.5, hence 42 for left
// and top. Half the square is 50 pixels, which fill columns 25 to 74.
TEST(LightGlyph, SizeZeroDrawsOnFifteenPercentAndSizeHundredOnHalfTheSquare) {
  Korb::Testkit::HostSession host;
  EXPECT_EQ(GlyphSharePercent(0), 15);
  EXPECT_EQ(GlyphSharePercent(100), 50);
  const InkBox small = drawGlyph(kGlyphWeb, 0);
  EXPECT_EQ(small.left, 42);
  EXPECT_EQ(small.right, 57);
  EXPECT_EQ(small.top, 42);
  const InkBox large = drawGlyph(kGlyphWeb, 100);
  EXPECT_EQ(large.left, 25);
  EXPECT_EQ(large.right, 74);
  NyColorSettings main;
  NyColorSettingsEx extended;
  nyedGetCurrentColorsEx(&main, &extended);
  EXPECT_EQ(large.background, main.colors[kNyModelBackgroundColor]);
}

TEST(LightGlyph, InALayoutsPaperSpaceThePreviewTakesThePapersColour) {
  Korb::Testkit::HostSession host;
  // setShort() uses the variable without a null check, so a host without layouts has to leave the
  // test here.
  if (NyRxVariablesDictionary::get()->getVariable(L"TILEMODE") == nullptr) GTEST_SKIP() << "no layouts";
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  NyColorSettings main;
  NyColorSettingsEx extended;
  nyedGetCurrentColorsEx(&main, &extended);
  // The colours are read after both variables are set, because the glyph drawing picks its
  // background by the space that is current when it runs.
  EXPECT_EQ(drawGlyph(kGlyphPoint, 50).background, main.colors[kNyLayoutBackgroundColor]);
  // The variables go back to the values of the model tab, so that a later test does not draw on
  // the paper's colour.
  setShort(L"TILEMODE", 1);
  setShort(L"CVPORT", 2);
}

TEST(LightGlyph, TheSizeIsReadFromTheProfileOnlyOnceWritten) {
  Korb::Testkit::HostSession host;
  // 77 is a marker: a failed read has to leave the caller's value alone, so callers can preset a
  // default. A null pointer is answered with false as well.
  DWORD size = 77;
  EXPECT_FALSE(GetGlyphSizeFromProfile(&size));
  EXPECT_EQ(size, 77u);
  EXPECT_FALSE(GetGlyphSizeFromProfile(nullptr));
  ASSERT_TRUE(SetGlyphSizeInProfile(30));
  ASSERT_TRUE(GetGlyphSizeFromProfile(&size));
  EXPECT_EQ(size, 30u);
}

}  // namespace

#include "host/testkit/command_line_front.h"
#include "host/testkit/dialog_user.h"
#include "host/testkit/drawing_window_colors_record.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/ui_driver.h"
#include "host/win/gdi_bitmap_object.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/rx/dynamic_linker.h"

extern "C" void ShowLightGlyphSettingsDialog();

namespace {

// The log keeps growing until clearEvents(), so a caller clears it before the action it wants to
// judge.
bool regenerated() {
  for (const std::wstring& event : Korb::Testkit::events()) {
    if (event == L"lights.queueForRegen") return true;
  }
  return false;
}

TEST(LightGlyphDialog, WithoutAGlyphSizeItOpensAtZeroAndOkWritesNothing) {
  Korb::Testkit::HostSession host;
  ASSERT_TRUE(host.loadModule(L"NySceneOE.dbx"));
  auto& driver = Korb::Testkit::UiDriver::instance();
  // -1 is no slider position, so a dialog that never opened cannot pass for one that opened at 0.
  int shownAt = -1;
  driver.answerDialog([&](Korb::Testkit::DialogUser& user) {
    shownAt = static_cast<int>(::SendMessageW(user.control(2216), TBM_GETPOS, 0, 0));
    user.ok();
  });
  Korb::Testkit::clearEvents();
  ShowLightGlyphSettingsDialog();
  EXPECT_EQ(shownAt, 0);
  DWORD size = 0;
  EXPECT_FALSE(GetGlyphSizeFromProfile(&size));
  // Confirming the untouched 0 neither writes the profile nor queues a regeneration. This check
  // also makes the later one valid: as the log was empty of it here, the event found after the
  // second run must come from the slide to 40.
  EXPECT_FALSE(regenerated());
  driver.answerDialog({Korb::Testkit::DialogAction::slide(2216, 40), Korb::Testkit::DialogAction::ok()});
  ShowLightGlyphSettingsDialog();
  ASSERT_TRUE(GetGlyphSizeFromProfile(&size));
  EXPECT_EQ(size, 40u);
  EXPECT_TRUE(regenerated());
}

TEST(LightGlyphDialog, AResourceLibraryThatWillNotLoadShowsNoDialog) {
  Korb::Testkit::HostSession host;
  // The load itself fails, whether or not an earlier test left the library loaded.
  Korb::Testkit::failOperation(L"loadResource:NySceneRes.dll");
  Korb::Testkit::clearTranscript();
  // The driver's record may hold dialogs of earlier tests, so the count is compared with the one
  // before the call and not with 0.
  const size_t before = Korb::Testkit::UiDriver::instance().dialogs().size();
  ShowLightGlyphSettingsDialog();
  // The failure is switched off right after the call, or the resource library would fail to load
  // for later tests too.
  Korb::Testkit::clearFailures();
  EXPECT_EQ(Korb::Testkit::UiDriver::instance().dialogs().size(), before);
  EXPECT_FALSE(Korb::Testkit::transcript().empty());
}

using Korb::Testkit::DialogAction;

// The preview's background (its corner) and whether the glyph shows in the colour anywhere.
struct PreviewColors {
  COLORREF background = 0;
  bool inked = false;
};

// Paints the preview and scans its pixels for an exact match with the ink. Without a surface the
// result stays black and not inked.
PreviewColors previewColors(HWND preview, COLORREF ink) {
  const HBITMAP__* surface = Korb::paintWindow(preview);
  PreviewColors seen;
  if (surface == nullptr) return seen;
  const auto at = [&](int x, int y) {
    // A pixel takes four bytes, stored as blue, green, red and one unused, so the indexes run
    // backwards to build a COLORREF.
    const std::uint8_t* pixel = surface->line(y) + x * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
  };
  seen.background = at(0, 0);
  // Both loops test the flag, so the scan ends at the first match and a later pixel cannot reset
  // it.
  for (int y = 0; y < surface->height && !seen.inked; ++y) {
    for (int x = 0; x < surface->width && !seen.inked; ++x) seen.inked = at(x, y) == ink;
  }
  return seen;
}

// A missing record reads as an empty list, so a test can compare the calls without a null check.
std::vector<Korb::Testkit::DrawingWindowColorsCall> colorsCalls() {
  const auto* calls = Korb::Testkit::drawingWindowColorsCalls();
  return calls != nullptr ? *calls : std::vector<Korb::Testkit::DrawingWindowColorsCall>{};
}

class GlyphColorsButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.loadModule(L"NySceneOE.dbx"));
    // Each test begins with the colours module out of memory, so pressing the button has to load
    // it. The test of a failing load depends on this.
    nyrxDynamicLinker()->unloadModule(kNyDrawingWindowColorsModuleName, false, true);
  }
  void TearDown() override {
    // Unloading afterwards as well keeps a module loaded by the button from reaching the other
    // tests of the program.
    nyrxDynamicLinker()->unloadModule(kNyDrawingWindowColorsModuleName, false, true);
  }
  Korb::Testkit::HostSession host_;
};

TEST_F(GlyphColorsButtonTest, TheHostsColoursDialogOpensOnTheGlyphsContextAndThePreviewTakesItsAnswer) {
  auto& driver = Korb::Testkit::UiDriver::instance();
  PreviewColors web;
  PreviewColors point;
  // Answers are used up in the order in which dialogs open. This one serves the glyph dialog; each
  // press of 2015 opens a colours dialog inside it, which takes the next answer, first the
  // confirmed and then the cancelled one.
  driver.answerDialog([&](Korb::Testkit::DialogUser& user) {
    user.check(2212, true);
    user.press(2015);  // confirmed below: the web glyphs in red on a navy background
    // The preview is sampled while the dialog is still open, since its window is gone after the
    // cancel.
    web = previewColors(user.control(2219), RGB(255, 0, 0));
    user.check(2209, true);
    user.press(2015);  // cancelled below: nothing changes
    point = previewColors(user.control(2219), RGB(255, 0, 0));
    user.cancel();
  });
  driver.answerDialog({DialogAction::setText(kNyWebLightGlyphColorField, L"255,0,0"),
                       DialogAction::setText(kNyModelBackgroundColorField, L"0, 0, 64"), DialogAction::ok()});
  driver.answerDialog({DialogAction::setText(kNyLightGlyphColorField, L"255,0,0"), DialogAction::cancel()});
  ShowLightGlyphSettingsDialog();
  EXPECT_EQ(web.background, RGB(0, 0, 64));
  EXPECT_TRUE(web.inked);
  // Navy is still there after the second colours dialog was cancelled, so the cancel dropped just
  // its own entry and not what the first one had confirmed.
  EXPECT_EQ(point.background, RGB(0, 0, 64));
  EXPECT_FALSE(point.inked);  // point glyphs keep their own colour
  // The calls are compared in order: the confirmed one ends in 1 and the cancelled one in 0.
  EXPECT_EQ(colorsCalls(), (std::vector<Korb::Testkit::DrawingWindowColorsCall>{{31, 31, 1}, {23, 31, 0}}));
}

TEST_F(GlyphColorsButtonTest, AColourThatIsNoColourIsRefusedAndTheColoursStay) {
  NyColorSettings before;
  NyColorSettingsEx beforeExtended;
  nyedGetCurrentColorsEx(&before, &beforeExtended);
  auto& driver = Korb::Testkit::UiDriver::instance();
  // The glyph dialog takes this answer and presses the button; the colours dialog that opens then
  // takes the answer queued below.
  driver.answerDialog({DialogAction::press(2015), DialogAction::cancel()});
  driver.answerDialog([](Korb::Testkit::DialogUser& user) {
    // 300 lies past the 255 a channel can hold. The background 1,2,3 is valid by itself, and its
    // not being taken either shows that one bad field holds back the whole dialog.
    user.setText(kNyLightGlyphColorField, L"300,0,0");
    user.setText(kNyModelBackgroundColorField, L"1,2,3");
    user.ok();  // refused with a message box: the dialog stays open
    EXPECT_TRUE(user.isOpen());
    user.cancel();
  });
  ShowLightGlyphSettingsDialog();
  NyColorSettings after;
  NyColorSettingsEx afterExtended;
  nyedGetCurrentColorsEx(&after, &afterExtended);
  EXPECT_EQ(after.colors[kNyModelBackgroundColor], before.colors[kNyModelBackgroundColor]);
  EXPECT_EQ(after.colors[kNyLightGlyphColor], before.colors[kNyLightGlyphColor]);
}

TEST_F(GlyphColorsButtonTest, WithoutTheColoursModuleTheButtonOnlyRedrawsThePreview) {
  // The failure is set up before the dialog opens, since the module is loaded in the course of the
  // button press.
  Korb::Testkit::failOperation(L"loadModule:" + std::wstring(kNyDrawingWindowColorsModuleName));
  auto& driver = Korb::Testkit::UiDriver::instance();
  const size_t before = driver.dialogs().size();
  bool stayedOpen = false;
  driver.answerDialog([&](Korb::Testkit::DialogUser& user) {
    user.press(2015);
    // Read before the cancel, so it tells that the failed load did not end the glyph dialog.
    stayedOpen = user.isOpen();
    user.cancel();
  });
  ShowLightGlyphSettingsDialog();
  Korb::Testkit::clearFailures();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(driver.dialogs().size(), before + 1);  // the glyph dialog alone
  EXPECT_FALSE(nyrxDynamicLinker()->isModuleLoaded(kNyDrawingWindowColorsModuleName));
}

}  // namespace
