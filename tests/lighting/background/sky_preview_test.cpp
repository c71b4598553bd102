// The sky preview rendered through the graphics system: binding a background (by id, or a copy in a
// scratch database), the display ratio, the graphics set up and the render asked for, a rebuild
// while a render runs, the finished image handed to the control on the main thread, the painter's
// sizes, tear-down, and a render that cannot start.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "host/gs/display_size.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/scripted_renderer.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/sun.h"
#include "lighting/background/background_preview_by_gs.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/background/sun_sky_preview_render_monitor.h"
#include "lighting/background/sun_sky_preview_setting_helper.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

// Declared by hand because no header here offers it, so it has to be kept in step with its
// definition.
KORB_EXPORT bool showSkyBackground(CWnd* host, NyBackgroundPreviewBaseStatic** preview);

namespace {

// The size is shared by the host window, the preview and the expected images, so a frame of
// another size is noticed.
constexpr unsigned kWidth = 290;
constexpr unsigned kHeight = 145;

// Runs the queued messages until none is left. A finished image reaches the control through a
// message, so tests call this before they look at the painter.
void pumpMessages() {
  while (AfxPumpMessage()) {
  }
}

BITMAPINFOHEADER headerOf(const void* dib) {
  BITMAPINFOHEADER header;
  // Copied out byte by byte, because a packed bitmap is untyped memory whose alignment is not
  // known; the header comes first in it.
  std::memcpy(&header, dib, sizeof header);
  return header;
}

// Keeps a host window and a preview inside it. A test binds a background, asks for a rebuild, lets
// the render end and pumps messages, after which the image is in the painter.
class SkyPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx"));
    host.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, int(kWidth), int(kHeight)}, nullptr,
                  0);
  }
  void TearDown() override {
    // The order matters: the preview goes before the window that is its parent, and before the
    // service whose database its graphics may be bound to.
    preview.reset();
    host.DestroyWindow();
    NySkyBgPreviewSrv::destroy();
  }

  // A preview shown in the host window, as the dialog makes it.
  NyBackgroundPreviewByGs& shownPreview() {
    // A second call destroys the first preview, so the returned reference is good only until then
    // or until TearDown.
    preview = std::make_unique<NyBackgroundPreviewByGs>(kWidth, kHeight);
    preview->Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, int(kWidth), int(kHeight)}, &host,
                    kPreviewControlId);
    return *preview;
  }

  NyDbObjectId serviceSky() { return previewServiceSky(); }

  // A sun of the drawing, with a haze of its own, and a sky of no database bound to it.
  NyDbObjectId addDrawingSun(double haze) {
    auto* sun = new NyDbSun();
    NySkyParameters sky;
    // The present parameters are read first and only the haze is changed, so the others keep the
    // sun's own values.
    sun->skyParameters(sky);
    sky.haze = haze;
    sun->setSkyParameters(sky);
    NyDbObjectId id;
    EXPECT_EQ(session.document()->database()->addNyDbObject(id, sun), Korb::eOk);
    // The database owns the sun now; it is closed so that the preview can open it for copying.
    sun->close();
    return id;
  }

  Korb::Testkit::HostSession session;
  CWnd host;
  std::unique_ptr<NyBackgroundPreviewByGs> preview;
};

TEST_F(SkyPreview, BindsOneBackgroundOnlyAndAFailedBindLeavesItFree) {
  NyBackgroundPreviewByGs& shown = shownPreview();
  // A null pointer and a null id are refused with different codes, and neither may count as the
  // one background that can be bound.
  EXPECT_EQ(shown.setBackground(nullptr), 15);
  EXPECT_EQ(shown.setBackgroundId(NyDbObjectId()), 600);
  const NyDbObjectId sky = serviceSky();
  ASSERT_FALSE(sky.isNull());
  EXPECT_EQ(shown.setBackgroundId(sky), 0);  // after the failures: nothing was kept
  EXPECT_EQ(shown.graphics().database(), NySkyBgPreviewSrv::instance()->privateDatabase());

  NyDbObjectId other;
  auto* solid = new NyDbSolidBackground();
  ASSERT_EQ(session.document()->database()->addNyDbObject(other, solid), Korb::eOk);
  solid->close();
  // A second background is refused with 43, whether it comes as an id or as an object.
  EXPECT_EQ(shown.setBackgroundId(other), 43);
  auto* loose = new NyDbSolidBackground();
  EXPECT_EQ(shown.setBackground(loose), 43);
  // A refused background is not taken over, so the test deletes it.
  delete loose;
  EXPECT_EQ(shown.graphics().backgroundId(), sky);  // the first is kept
}

TEST_F(SkyPreview, ABackgroundOfADatabaseWithoutModelSpaceIsRefusedAndLeavesThePreviewFree) {
  // Made without its usual contents, so there is no model space for the preview to use, as the
  // check below confirms.
  NyDbDatabase bare(false);
  NyDbObjectId id;
  auto* solid = new NyDbSolidBackground();
  ASSERT_EQ(bare.addNyDbObject(id, solid), Korb::eOk);
  solid->close();
  ASSERT_TRUE(bare.modelSpaceId().isNull());
  NyBackgroundPreviewByGs& shown = shownPreview();
  EXPECT_EQ(shown.setBackgroundId(id), 600);
  // The refusal must not leave the database noted, or the next bind would find the preview half
  // bound.
  EXPECT_EQ(shown.graphics().database(), nullptr);
  EXPECT_EQ(shown.setBackgroundId(serviceSky()), 0);
}

TEST_F(SkyPreview, ASkyOfNoDatabaseIsPreviewedWithACopyOfItsSunTheDrawingsSunUntouched) {
  const NyDbObjectId drawingSun = addDrawingSun(7);
  // The sky is a local object outside any database, yet it refers to a sun in the drawing. A
  // scratch database cannot use that reference, so the sun has to be copied along.
  NyDbSkyBackground loose;
  ASSERT_EQ(loose.setSunId(drawingSun), Korb::eOk);
  NyBackgroundPreviewByGs& shown = shownPreview();
  ASSERT_EQ(shown.setBackground(&loose), 0);
  NyBackgroundPreviewByGsImp& graphics = shown.graphics();
  EXPECT_TRUE(graphics.ownsDatabase());
  ASSERT_NE(graphics.database(), session.document()->database());
  NyDbObjectPointer<NyDbSkyBackground> scratchSky(graphics.backgroundId(), NyDb::kForRead);
  ASSERT_TRUE(scratchSky);
  EXPECT_NE(scratchSky->sunId(), drawingSun);
  NyDbObjectPointer<NyDbSun> copy(scratchSky->sunId(), NyDb::kForRead);
  ASSERT_TRUE(copy);
  // The copy must live in the same database as the sky that refers to it, and a haze of 7 shows
  // that its values came along.
  EXPECT_EQ(copy->objectId().database(), graphics.database());
  NySkyParameters copied;
  copy->skyParameters(copied);
  EXPECT_DOUBLE_EQ(copied.haze, 7);
  // Both are closed before the rebuild, which has to work with the same objects.
  copy.close();
  scratchSky.close();
  ASSERT_TRUE(shown.rebuildPreview());
  NyDbObjectPointer<NyDbSun> original(drawingSun, NyDb::kForRead);
  NySkyParameters kept;
  original->skyParameters(kept);
  EXPECT_DOUBLE_EQ(kept.haze, 7);
}

TEST_F(SkyPreview, ASkyWhoseSunIsErasedIsNotBoundAndShowsNothing) {
  const NyDbObjectId drawingSun = addDrawingSun(3);
  {
    NyDbObjectPointer<NyDbSun> sun(drawingSun, NyDb::kForWrite);
    ASSERT_EQ(sun->erase(), Korb::eOk);
  }
  NyDbSkyBackground loose;
  // The id of an erased sun is still not null, so the failure can only be noticed when the sun is
  // opened for copying.
  loose.setSunId(drawingSun);
  NyBackgroundPreviewByGs& shown = shownPreview();
  EXPECT_NE(shown.setBackground(&loose), 0);
  EXPECT_TRUE(shown.graphics().backgroundId().isNull());
  // With nothing bound a rebuild reports false and leaves the painter empty.
  EXPECT_FALSE(shown.rebuildPreview());
  EXPECT_EQ(shown.painter().image(), nullptr);
}

struct RatioCase {
  unsigned width, height;
  double ratio;
};

TEST_F(SkyPreview, TheDisplayRatioIsTheDisplayOverThePreviewAlongTheDiagonal) {
  // Fixes the display size, so the result does not depend on the machine. For 290 by 145 the roots
  // of the areas are 1440 and about 205.06, a ratio of about 7.02. A width or height of 0 gives
  // 1.0 instead of a division by zero.
  Korb::Gs::setDisplaySize(1920, 1080);
  for (const RatioCase& c : {RatioCase{290, 145, std::sqrt(1920.0 * 1080.0) / std::sqrt(290.0 * 145.0)},
                             RatioCase{1920, 1080, 1.0}, RatioCase{0, 0, 1.0}, RatioCase{0, 145, 1.0}}) {
    NyBackgroundPreviewByGs sized(c.width, c.height);
    EXPECT_NEAR(sized.graphics().displayRatio(), c.ratio, 1e-12) << c.width << " x " << c.height;
  }
}

TEST_F(SkyPreview, SetsUpTheGraphicsAndRendersTheLowPresetAlongTheSun) {
  NyBackgroundPreviewByGs& shown = shownPreview();
  const NyDbObjectId sky = serviceSky();
  ASSERT_EQ(shown.setBackgroundId(sky), 0);
  // One call sets up device and view and starts the render, so all that follows looks at the
  // result of this single rebuild.
  ASSERT_TRUE(shown.rebuildPreview());
  const NyBackgroundPreviewByGsImp& graphics = shown.graphics();
  ASSERT_TRUE(graphics.isSetUp());
  const NyGsDevice* device = graphics.device();
  EXPECT_EQ(device->width(), int(kWidth));
  EXPECT_EQ(device->height(), int(kHeight));
  EXPECT_EQ(device->deviceRenderer(), 3);
  EXPECT_EQ(device->backgroundMode(), 0);
  ASSERT_EQ(device->logicalPalette().size(), 256u);
  EXPECT_EQ(device->logicalPalette()[7].peFlags, 255);
  const NyGsView* view = graphics.view();
  EXPECT_EQ(view->device(), device);
  EXPECT_EQ(view->drawableCount(), 1);
  EXPECT_EQ(view->visualStyleType(), 8);
  EXPECT_DOUBLE_EQ(view->renderTuning(), -1.0);
  EXPECT_EQ(view->background(), sky);
  EXPECT_TRUE(view->isPerspective());

  NyDbGlarionRenderSettings low;
  // The preset is looked up here and compared, so the test holds when the preset's values are
  // changed.
  DocRenderContext* context = getDocRenderContext(getRenderService(), session.document(), true);
  ASSERT_EQ(context->presetManager()->findPresetSettings(low, L"Low"), Korb::eOk);
  // Rules out that the comparison below passes because both names are empty.
  EXPECT_FALSE(low.name().empty());
  EXPECT_EQ(graphics.renderSettings().name(), low.name());
  EXPECT_EQ(graphics.renderSettings().renderLevel(), low.renderLevel());

  // Ends the render first and only then pumps, since pumping earlier could find no image queued
  // yet.
  shown.graphics().monitor()->stopAndWait();
  pumpMessages();
  ASSERT_NE(shown.painter().image(), nullptr);
  const BITMAPINFOHEADER header = headerOf(shown.painter().image());
  EXPECT_EQ(header.biWidth, int(kWidth));
  EXPECT_EQ(header.biHeight, int(kHeight));
  EXPECT_NE(graphics.lastImage(), nullptr);
}

TEST_F(SkyPreview, AFinishedImageFromAWorkerThreadReachesTheControlWhenMessagesArePumped) {
  auto renderer = std::make_shared<Korb::Testkit::ScriptedRenderer>();
  // The script reports from another thread, so the handover between threads is really used.
  renderer->reportOn(Korb::Testkit::ScriptThread::Worker);
  renderer->status(kRenderRunning).status(kRenderFinished);
  Korb::Testkit::RenderEngineSwitch engine(renderer);
  NyBackgroundPreviewByGs& shown = shownPreview();
  ASSERT_EQ(shown.setBackgroundId(serviceSky()), 0);
  ASSERT_TRUE(shown.rebuildPreview());
  // Returns when the script has ended. The status is already set by then, while the image still
  // waits in the message queue of the main thread.
  renderer->wait();
  EXPECT_EQ(shown.graphics().monitor()->status(), unsigned(kRenderFinished));
  EXPECT_EQ(shown.painter().image(), nullptr);  // the worker thread never touches the control
  pumpMessages();
  EXPECT_NE(shown.painter().image(), nullptr);
}

TEST_F(SkyPreview, ARebuildDuringARenderStopsItWaitsForItsEndAndStartsOneRender) {
  auto renderer = std::make_shared<Korb::Testkit::ScriptedRenderer>();
  renderer->reportOn(Korb::Testkit::ScriptThread::Worker);
  renderer->stopWhenAsked(true);
  // Each start plays this script from the beginning, so the second render stops at the pause as
  // well and needs a resume of its own.
  renderer->status(kRenderRunning)
      .pause()
      .progress(kRenderPhaseRendering, 50, 2, 1, 0, 1)
      .status(kRenderFinished);
  Korb::Testkit::RenderEngineSwitch engine(renderer);
  NyBackgroundPreviewByGs& shown = shownPreview();
  ASSERT_EQ(shown.setBackgroundId(serviceSky()), 0);
  ASSERT_TRUE(shown.rebuildPreview());
  ASSERT_TRUE(renderer->waitUntilPaused());
  NySunSkyPreviewRenderMonitor* monitor = shown.graphics().monitor();
  // The rebuild blocks this thread until the first render has ended, and that render is paused, so
  // another thread must resume it. Waiting for the abort request first makes sure that the render
  // ends because it was stopped and not on its own.
  std::thread user([&] {
    while (!monitor->abortRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    renderer->resume();
  });
  ASSERT_TRUE(shown.rebuildPreview());  // returns once the first render has ended
  user.join();
  // One start for each rebuild; the stopped render is not started again by itself.
  EXPECT_EQ(renderer->startCount(), 2);
  pumpMessages();
  EXPECT_EQ(shown.painter().image(), nullptr);  // the stopped render's image is stale
  // Lets the second render go on past its pause, and its image is the one that is shown.
  renderer->resume();
  renderer->wait();
  pumpMessages();
  EXPECT_NE(shown.painter().image(), nullptr);
}

TEST_F(SkyPreview, ARenderThatCannotStartLeavesThePreviewEmpty) {
  auto renderer = std::make_shared<Korb::Testkit::ScriptedRenderer>();
  renderer->refuseWith(kRenderNothingToRender);
  Korb::Testkit::RenderEngineSwitch engine(renderer);
  NyBackgroundPreviewByGs& shown = shownPreview();
  ASSERT_EQ(shown.setBackgroundId(serviceSky()), 0);
  EXPECT_FALSE(shown.rebuildPreview());
  // The status must not stay at running after a refused start, or a later wait would have no end.
  EXPECT_EQ(shown.graphics().monitor()->status(), unsigned(kRenderFinished));  // nothing to wait for
  pumpMessages();
  EXPECT_EQ(shown.painter().image(), nullptr);
}

TEST_F(SkyPreview, ATornDownPreviewIsSetUpAgainByTheNextRebuild) {
  NyBackgroundPreviewByGs& shown = shownPreview();
  ASSERT_EQ(shown.setBackgroundId(serviceSky()), 0);
  ASSERT_TRUE(shown.rebuildPreview());
  // Drops the graphics and both images but keeps the binding, which is why the next rebuild works
  // without another setBackgroundId.
  shown.releasePreview();
  EXPECT_FALSE(shown.graphics().isSetUp());
  EXPECT_EQ(shown.graphics().lastImage(), nullptr);
  EXPECT_EQ(shown.painter().image(), nullptr);
  ASSERT_TRUE(shown.rebuildPreview());
  EXPECT_TRUE(shown.graphics().isSetUp());
  shown.graphics().monitor()->stopAndWait();
  pumpMessages();
  EXPECT_NE(shown.painter().image(), nullptr);
}

TEST_F(SkyPreview, TheSettingHelperBindsTheServicesSky) {
  NyBackgroundPreviewByGs& shown = shownPreview();
  // A helper without a control reports 15 and a control without a helper 506, so the two mistakes
  // can be told apart.
  EXPECT_EQ(CSunSkyPreviewSettingHelper(nullptr).apply(), 15);
  CSunSkyPreviewSettingHelper helper(&shown);
  EXPECT_EQ(shown.applySettingHelper(nullptr), 506);
  EXPECT_EQ(shown.applySettingHelper(&helper), 0);
  EXPECT_EQ(shown.graphics().backgroundId(), NySkyBgPreviewSrv::instance()->previewSkyBackgroundId());
}

TEST_F(SkyPreview, ShowSkyBackgroundReplacesTheCallersPreviewWithOneOverItsWindow) {
  // The function works on the caller's pointer: it puts a preview of another class in its place,
  // so only the pointer as it stands afterwards is deleted here.
  NyBackgroundPreviewBaseStatic* shown = new NyBackgroundPreviewBaseStatic();
  ASSERT_TRUE(showSkyBackground(&host, &shown));
  auto* sky = dynamic_cast<NyBackgroundPreviewByGs*>(shown);
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->GetDlgCtrlID(), int(kPreviewControlId));
  EXPECT_EQ(sky->GetParent(), &host);
  // No size is passed in; the width of 290 comes from the host window.
  EXPECT_EQ(sky->graphics().width(), kWidth);
  EXPECT_EQ(sky->graphics().backgroundId(), NySkyBgPreviewSrv::instance()->previewSkyBackgroundId());
  EXPECT_TRUE(sky->graphics().isSetUp());
  // The call has already started a render, which is ended before the preview it reports to is
  // deleted.
  sky->graphics().monitor()->stopAndWait();
  delete shown;
}

TEST(SkyPreviewSettings, WithoutACurrentDocumentTheSettingsKeepTheirDefaults) {
  // The session is opened without a document, so there is no preset manager to take the settings
  // from.
  Korb::Testkit::HostSession session(false);
  ASSERT_EQ(session.document(), nullptr);
  NyBackgroundPreviewByGs unbound(kWidth, kHeight);
  EXPECT_TRUE(unbound.graphics().renderSettings().name().empty());
  EXPECT_EQ(unbound.graphics().renderSettings().renderLevel(), NyDbGlarionRenderSettings().renderLevel());
  EXPECT_FALSE(unbound.rebuildPreview());  // nothing bound: nothing to set up
}

// A packed bitmap of one colour: 32 bits, or 8 through a colour table of two entries.
std::vector<unsigned char> oneColour(int width, int height, int depth, RGBQUAD colour) {
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = WORD(depth);
  // Rows are padded to a multiple of 4 bytes: at 8 bits a width of 10 gives (80 + 31) / 32 * 4 =
  // 12 bytes, and a width of 20 needs no padding.
  const int stride = (width * depth + 31) / 32 * 4;
  header.biSizeImage = DWORD(stride * height);
  // At 8 bits a zero would stand for a full table of 256 entries, and the bits would then be
  // looked for too far along.
  header.biClrUsed = depth == 8 ? 2 : 0;
  std::vector<unsigned char> dib(sizeof header);
  std::memcpy(dib.data(), &header, sizeof header);
  if (depth == 8) {
    const RGBQUAD table[2] = {{0, 0, 0, 0}, colour};
    dib.insert(dib.end(), reinterpret_cast<const unsigned char*>(table),
               reinterpret_cast<const unsigned char*>(table) + sizeof table);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < stride; ++x) {
      const int channel = x % 4;
      const unsigned char byte = channel == 0   ? colour.rgbBlue
                                 : channel == 1 ? colour.rgbGreen
                                 : channel == 2 ? colour.rgbRed
                                                : 255;
      // At 8 bits a pixel is the index 1, the given colour, and padding is 0, the black entry, so
      // a wrong index shows as black. At 32 bits the bytes run blue, green, red and 255.
      dib.push_back(depth == 8 ? (x < width ? 1 : 0) : byte);
    }
  }
  return dib;
}

TEST_F(SkyPreview, ThePainterDrawsThePackedImageAtItsSizeInTheMiddle) {
  for (const int depth : {32, 8}) {
    NyImageCtrl control;
    control.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 50}, &host, 7);
    const std::vector<unsigned char> dib = oneColour(20, 10, depth, {0, 0, 255, 0});
    // The bitmap stays alive until the painter has been reset further down, so this works whether
    // or not the painter keeps its own copy.
    control.painter().setImage(dib.data());
    const HBITMAP__* surface = Korb::paintWindow(control.GetSafeHwnd());
    ASSERT_NE(surface, nullptr);
    auto red = [&](int x, int y) {
      const std::uint8_t* p = surface->line(y) + 4 * x;
      return p[2] == 255 && p[1] == 0 && p[0] == 0;
    };
    // Down the control the offset is (50 - 10) / 2 = 20. The last pixel of the image is at 40 + 20
    // - 1 = 59 and 20 + 10 - 1 = 29; the two points after it lie just outside.
    EXPECT_TRUE(red(40, 20)) << depth;  // the image's top-left corner, (100 - 20) / 2 across
    EXPECT_TRUE(red(59, 29)) << depth;
    EXPECT_FALSE(red(39, 20)) << depth;
    EXPECT_FALSE(red(60, 30)) << depth;
    ResetImageCtrlImage(&control);
    EXPECT_EQ(control.painter().image(), nullptr);
    control.DestroyWindow();
  }
}

// An empty rectangle as the place means that there is nothing to draw.
struct PlaceCase {
  CRect client;
  int width, height;
  CRect place;
};

TEST(SkyPreviewPainter, PacksAnImageAtItsSizeAndScalesABitmapToFit) {
  const CRect client{0, 0, 200, 100};
  // The image keeps its size and is centred: (200 - 100) / 2 = 50 across and (100 - 50) / 2 = 25
  // down. A negative height only tells the row order, so its absolute value counts.
  for (const PlaceCase& c : {PlaceCase{client, 100, 50, {50, 25, 150, 75}},
                             PlaceCase{client, 100, -50, {50, 25, 150, 75}},  // top-down keeps its size
                             PlaceCase{{0, 0, 12, 12}, 4, 4, {}},  // nothing left inside the margin
                             PlaceCase{client, 0, 10, {}}}) {
    EXPECT_EQ(packedImagePlace(c.client, c.width, c.height), c.place) << c.width << " x " << c.height;
  }
  // The 32 by 32 bitmap is held to 54, so it starts at (200 - 54) / 2 = 73. The 200 by 100 one
  // keeps its size and overhangs the client on every side. The 40 by 10 one grows 2.5 times to 100
  // by 25, and the 12.5 left above it is cut to 12.
  for (const PlaceCase& c : {PlaceCase{{0, 0, 200, 200}, 32, 32, {73, 73, 127, 127}},  // at most 54 x 54
                             PlaceCase{{0, 0, 200, 200}, 16, 16, {0, 0, 200, 200}},
                             PlaceCase{{0, 0, 100, 50}, 200, 100, {-50, -25, 150, 75}},  // never smaller
                             PlaceCase{{0, 0, 100, 50}, 40, 10, {0, 12, 100, 37}}}) {
    const CRect place = bitmapPlace(c.client, c.width, c.height);
    EXPECT_EQ(place, c.place) << c.width << " x " << c.height << ": " << place.left << "," << place.top << ","
                              << place.right << "," << place.bottom;
  }
}

}  // namespace
