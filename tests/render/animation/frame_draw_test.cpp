// One frame of a recording drawn into a bitmap: the row and byte order the video generator wants
// for each format, shaded and rendered; a frame that cannot be drawn leaves the bitmap as it was;
// the progress dialog's Cancel reaching a render through its monitor; the dialog's graphics objects.
#include <array>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "host/gs/graphics_manager.h"
#include "host/testkit/failures.h"
#include "host/testkit/render_engine_switch.h"
#include "host/testkit/scripted_renderer.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/img/korb_palette.h"
#include "hostapi/img/rivo_image.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/gdiplus.h"
#include "render/animation/animation_frame_render.h"
#include "render/animation/animation_settings.h"
#include "render/animation/create_video_dlg.h"
#include "render/animation/dialog_graphics.h"
#include "render/animation/doc_data.h"
#include "render/animation/frame_bitmap_copy.h"
#include "render/animation/render_progress.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;
using Korb::Render::Bgra;
using Korb::Render::PixelRect;
using Korb::Testkit::ScriptedRenderer;
using Korb::Testkit::ScriptThread;

// Width and height differ, so exchanged dimensions would show, and the height is even so that
// twoColourRenderer can split it into two halves of three rows.
constexpr int kWidth = 8;
constexpr int kHeight = 6;
constexpr int kViewportNumber = 2;
// Fills the bitmap before a draw; a bitmap that still holds it in every byte was not written to.
constexpr BYTE kMarker = 0x5A;

struct Rgb {
  int r, g, b;
};

// The number of kernels the host has alive. Tests compare it before and after a step to see that
// nothing was left behind.
int kernelCount() {
  return Korb::Gs::GraphicsManager::instance().kernelCount();
}

// The bitmap's pixels, rows from the top.
std::vector<BYTE> pixelsOf(Gdiplus::Bitmap& bitmap) {
  Gdiplus::BitmapData data;
  EXPECT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppRGB, &data),
            Gdiplus::Ok);
  // At 32 bits a pixel the stride is exactly four times the width, so the copy has no padding: 8
  // by 6 pixels give 32 * 6 = 192 bytes. pixelAt relies on that.
  std::vector<BYTE> pixels(size_t(data.Stride) * data.Height);
  std::memcpy(pixels.data(), data.Scan0, pixels.size());
  bitmap.UnlockBits(&data);
  return pixels;
}

// Sets all four bytes of each pixel, the fourth included. A failed assertion here leaves only this
// function, not the test that called it.
void fillWith(Gdiplus::Bitmap& bitmap, BYTE value) {
  Gdiplus::BitmapData data;
  ASSERT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppRGB, &data),
            Gdiplus::Ok);
  std::memset(data.Scan0, value, size_t(data.Stride) * data.Height);
  bitmap.UnlockBits(&data);
}

// Bytes 0 to 3 of a pixel of the bitmap, row from the top.
std::array<int, 4> pixelAt(const std::vector<BYTE>& pixels, int x, int row) {
  // Works only for bitmaps kWidth wide. For x 3 and row 5 the offset is (5 * 8 + 3) * 4 = 172.
  const BYTE* p = pixels.data() + (size_t(row) * kWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// One changed byte is enough for false, so a partly drawn frame is noticed as well as a complete
// one.
bool allMarker(const std::vector<BYTE>& pixels) {
  for (BYTE b : pixels) {
    if (b != kMarker) return false;
  }
  return true;
}

// Holds a dialog that is never opened as a window, only its graphics objects and settings, with
// the bitmap that frames are drawn into. The members are public because the case tables reach them
// through a FrameDraw reference from lambdas.
class FrameDraw : public AniPath {
 public:
  void SetUp() override {
    prepareDialog();
    animationView_ = addAnimationView();
  }
  // A dialog with its graphics objects and a frame size, and a bitmap full of the marker.
  void prepareDialog() {
    // Can be called again within a test: the new dialog and bitmap replace the old ones, while the
    // view record in the drawing stays as SetUp made it.
    dialog_ = std::make_unique<CMotionPathDlg>();
    ASSERT_TRUE(InitDialogGraphics(dialog_->m_graphics));
    dialog_->m_video.frameWidth = kWidth;
    dialog_->m_video.frameHeight = kHeight;
    bitmap_ = std::make_unique<Gdiplus::Bitmap>(kWidth, kHeight, Gdiplus::PixelFormat32bppRGB);
    fillWith(*bitmap_, kMarker);
  }
  void TearDown() override {
    if (progress_ != nullptr && progress_->GetSafeHwnd() != nullptr) {
      progress_->DestroyWindow();
    }
    // Releases the dialog together with a progress dialog handed over to it. Failures still armed
    // are then cleared, so they cannot reach the next test.
    dialog_.reset();
    Korb::Testkit::clearFailures();
  }

  // The active viewport over a gradient: red at the top, blue at the bottom.
  void giveViewportAGradient() {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(nygsViewportId(kViewportNumber), NyDb::kForWrite);
    ASSERT_TRUE(viewport);
    auto* gradient = new NyDbGradientBackground();
    ASSERT_EQ(gradient->setColorTop({255, 0, 0}), Korb::eOk);
    ASSERT_EQ(gradient->setColorMiddle({128, 0, 128}), Korb::eOk);
    ASSERT_EQ(gradient->setColorBottom({0, 0, 255}), Korb::eOk);
    NyDbObjectId id;
    // The background has to be in the database before the viewport can refer to it, since the
    // reference is the id handed out here.
    ASSERT_EQ(database()->addNyDbObject(id, gradient), Korb::eOk);
    gradient->setOwnerId(viewport->objectId());
    gradient->close();
    ASSERT_EQ(viewport->setBackground(id), Korb::eOk);
  }

  NyDbObjectId addAnimationView() {
    auto* record = new NyDbViewTableRecord();
    record->setName(L"Frame view");
    record->setTarget({0, 0, 0});
    record->setViewDirection({0, -10, 0});
    record->setLensLength(50);
    record->setPerspectiveEnabled(true);
    NyDbObjectPointer<NyDbViewTable> views(database()->viewTableId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(views->add(id, record), Korb::eOk);
    // Once the table has taken the record it is closed, not deleted; the test goes on with its id
    // alone.
    record->close();
    return id;
  }

  // A view of the dialog's kernel onto the active viewport, covering the device, as a playback
  // hands it in.
  NyGsView* shadedView() {
    // The view belongs to the dialog's kernel, so a test that wants to be rid of it early gives it
    // back through that kernel's deleteView.
    NyGsView* view = dialog_->m_graphics.manager->createViewportView(
        dialog_->m_graphics.kernel, kViewportNumber, nygsViewportId(kViewportNumber));
    EXPECT_NE(view, nullptr);
    // EXPECT_NE does not stop the test, so the pointer is checked again before it is used.
    if (view != nullptr) view->setViewport(NyGePoint2d(0, 0), NyGePoint2d(1, 1));
    return view;
  }

  void openProgressDialog() {
    // Stays in place until the end of the method, so that Create below finds the dialog's template
    // in the static library.
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    progress_ = std::make_unique<CCreateVideoDlg>();
    ASSERT_TRUE(progress_->Create(CCreateVideoDlg::IDD, nullptr));
    // Ownership passes to the dialog, because that is where the frame drawing looks for the
    // progress dialog. From here on progressDialog() is the way to it.
    dialog_->m_recording.progressDialog = std::move(progress_);
    progress_.reset();
  }
  CCreateVideoDlg& progressDialog() { return *dialog_->m_recording.progressDialog; }

  // Shaded tests pass the view to show, rendered ones leave it null. The animation view and the
  // bitmap always come from the fixture.
  void drawFrame(bool rendered, NyGsView* view = nullptr, int frameIndex = 0) {
    RenderAnimationFrame(*dialog_, animationView_, view, rendered, nullptr, *bitmap_, frameIndex);
  }

  std::unique_ptr<CMotionPathDlg> dialog_;
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  std::unique_ptr<CCreateVideoDlg> progress_;
  NyDbObjectId animationView_;
};

// A rendered picture of two halves: red over blue.
std::shared_ptr<ScriptedRenderer> twoColourRenderer() {
  auto renderer = std::make_shared<ScriptedRenderer>();
  // Tile corners are inclusive: rows 3 to 5 are red and rows 0 to 2 blue, the colours being given
  // blue first. As red is the upper half of the picture, tile row 0 is its bottom line.
  renderer->status(kRenderRunning)
      .tile(PixelRect{0, kHeight / 2, kWidth - 1, kHeight - 1}, Bgra{0, 0, 255, 255})
      .progress(kRenderPhaseRendering, 50, 2, 1, 0.1f, 1)
      .tile(PixelRect{0, 0, kWidth - 1, kHeight / 2 - 1}, Bgra{255, 0, 0, 255})
      .progress(kRenderPhaseRendering, 100, 2, 2, 0.2f, 1)
      .status(kRenderFinished);
  return renderer;
}

TEST_F(FrameDraw, RowAndByteOrderFollowTheFormatAndTheKindOfFrame) {
  giveViewportAGradient();
  struct Case {
    int format;
    bool rendered;
    bool redOnTop;  // the bitmap's top row shows the picture's top
  } cases[] = {
      {kVideoFormatWmv, false, true},  {kVideoFormatAvi, false, true}, {kVideoFormatMpg, false, true},
      {kVideoFormatMov, false, false}, {kVideoFormatWmv, true, true},  {kVideoFormatAvi, true, true},
      {kVideoFormatMpg, true, true},   {kVideoFormatMov, true, false},
  };
  // Each of the four formats is drawn shaded and rendered. Only MOV wants the picture's bottom
  // line first, and it does so for both kinds of frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << (c.rendered ? " rendered" : " shaded"));
    // Clears away the previous case's picture, which could otherwise satisfy this case if nothing
    // were drawn.
    fillWith(*bitmap_, kMarker);
    dialog_->m_video.format = c.format;
    // Declared inside the loop so that the scripted engine is in place only for the rendered case
    // that needs it and is gone before the next turn.
    std::unique_ptr<Korb::Testkit::RenderEngineSwitch> engine;
    NyGsView* view = nullptr;
    if (c.rendered) {
      engine = std::make_unique<Korb::Testkit::RenderEngineSwitch>(twoColourRenderer());
    } else {
      view = shadedView();
    }
    drawFrame(c.rendered, view);
    const std::vector<BYTE> pixels = pixelsOf(*bitmap_);
    // The first and last rows are the ends of the gradient, where red and blue are furthest apart.
    const auto top = pixelAt(pixels, 3, 0);
    const auto bottom = pixelAt(pixels, 3, kHeight - 1);
    // Red first in memory, then green, blue and an opaque fourth byte.
    const auto& reddish = c.redOnTop ? top : bottom;
    // For MOV the roles change: red is looked for in the last row and blue in the first.
    const auto& bluish = c.redOnTop ? bottom : top;
    // The limits are wide because a shaded row need not hit the gradient's end colour exactly, yet
    // they still reject its middle colour, whose 128 is neither above 150 nor below 100.
    EXPECT_GT(reddish[0], 150);
    EXPECT_LT(reddish[2], 100);
    EXPECT_LT(bluish[0], 100);
    EXPECT_GT(bluish[2], 150);
    EXPECT_EQ(top[3], 255);
    EXPECT_EQ(bottom[3], 255);
    if (c.rendered) {
      // Rendered tiles are flat colours, so the bytes must match exactly. The red tile is blue 0,
      // green 0, red 255 and arrives as 255, 0, 0, 255: red and blue have changed places.
      EXPECT_EQ(reddish, (std::array<int, 4>{255, 0, 0, 255}));
      EXPECT_EQ(bluish, (std::array<int, 4>{0, 0, 255, 255}));
    } else {
      // The shaded view is taken off the device again.
      EXPECT_EQ(view->device(), nullptr);
      // Comes after the device check, since the view must not be used once the kernel has deleted
      // it.
      dialog_->m_graphics.kernel->deleteView(view);
    }
  }
}

TEST_F(FrameDraw, ARenderedFrameLeavesNoKernelBehind) {
  const int before = kernelCount();
  Korb::Testkit::RenderEngineSwitch engine(twoColourRenderer());
  drawFrame(true);
  // Shows that a frame really was drawn; an attempt that gave up early would also leave the kernel
  // count unchanged.
  EXPECT_FALSE(allMarker(pixelsOf(*bitmap_)));
  EXPECT_EQ(kernelCount(), before);
}

TEST_F(FrameDraw, AFrameThatCannotBeDrawnLeavesTheBitmapAsItWas) {
  struct Case {
    const char* what;
    bool rendered;
    // Breaks one thing in an otherwise complete setup. It runs after the dialog, the engine and
    // the view are made, so that only the drawing meets the missing piece.
    std::function<void(FrameDraw&)> arrange;
  } cases[] = {
      {"no kernel for the renderer", true,
       [](FrameDraw&) { Korb::Testkit::failOperation(L"acquireGraphicsKernel", 1); }},
      {"no manager", true, [](FrameDraw& t) { t.dialog_->m_graphics.manager = nullptr; }},
      {"no animation view", true, [](FrameDraw& t) { t.animationView_ = NyDbObjectId(); }},
      {"no imaging services", true, [](FrameDraw& t) { t.dialog_->m_graphics.imagingServices = nullptr; }},
      {"the render refused", true, [](FrameDraw&) {}},
      {"no frame size", true, [](FrameDraw& t) { t.dialog_->m_video.frameHeight = 0; }},
      {"a bitmap of another size", true,
       [](FrameDraw& t) {
         // One row more than the frame: 8 by 7 against 8 by 6. The new bitmap needs the marker
         // again, or allMarker would fail on its initial content.
         t.bitmap_ = std::make_unique<Gdiplus::Bitmap>(kWidth, kHeight + 1, Gdiplus::PixelFormat32bppRGB);
         fillWith(*t.bitmap_, kMarker);
       }},
      {"no device", false, [](FrameDraw& t) { t.dialog_->m_graphics.offScreenDevice = nullptr; }},
      {"no imaging services", false, [](FrameDraw& t) { t.dialog_->m_graphics.imagingServices = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have taken parts out of the dialog, so each one starts with a new dialog
    // and a newly marked bitmap.
    prepareDialog();
    // Kept because one case blanks the fixture's id; the record itself is made only once, in
    // SetUp.
    const NyDbObjectId animationView = animationView_;
    auto renderer = twoColourRenderer();
    // The refusal is set on the renderer, which arrange cannot reach, so this case is recognised
    // by its name and its arrange does nothing.
    if (std::string(c.what) == "the render refused") renderer->refuseWith(kRenderNothingToRender);
    Korb::Testkit::RenderEngineSwitch engine(renderer);
    NyGsView* view = c.rendered ? nullptr : shadedView();
    c.arrange(*this);
    // Counted after arrange, so the comparison covers only what drawFrame itself makes and
    // releases.
    const int kernels = kernelCount();
    drawFrame(c.rendered, view);
    EXPECT_TRUE(allMarker(pixelsOf(*bitmap_)));
    EXPECT_EQ(kernelCount(), kernels);
    dialog_.reset();
    animationView_ = animationView;
    // Disarms a failure the case set up, so that it cannot strike while the next case prepares its
    // dialog.
    Korb::Testkit::clearFailures();
  }
}

TEST_F(FrameDraw, AShadedViewTheDeviceCannotShowLeavesTheBitmapAsItWas) {
  // A view of another kernel (the host's own viewport view) and no view at all.
  NyGsView* foreign = nygsGetCurrentGsView(kViewportNumber, true);
  ASSERT_NE(foreign, nullptr);
  // The cast gives both elements the same type, without which the list could not be deduced.
  for (NyGsView* view : {foreign, static_cast<NyGsView*>(nullptr)}) {
    drawFrame(false, view);
    EXPECT_TRUE(allMarker(pixelsOf(*bitmap_)));
  }
  // Neither attempt may leave a view on the device, where a later frame would find it.
  EXPECT_EQ(dialog_->m_graphics.offScreenDevice->viewCount(), 0);
}

TEST_F(FrameDraw, AStoppedRenderLeavesTheBitmapAsItWas) {
  auto renderer = std::make_shared<ScriptedRenderer>();
  // The whole frame arrives as a tile before memory runs out, and a finished status follows.
  // Neither the delivered pixels nor that last status may make the frame count as drawn.
  renderer->status(kRenderRunning)
      .tile(PixelRect{0, 0, kWidth - 1, kHeight - 1}, Bgra{255, 0, 0, 255})
      .status(kRenderOutOfMemory)
      .status(kRenderFinished);
  Korb::Testkit::RenderEngineSwitch engine(renderer);
  drawFrame(true);
  EXPECT_TRUE(allMarker(pixelsOf(*bitmap_)));
}

// Three threads take part: this one draws and waits for the render, the renderer reports from a
// worker, and the one named user holds the script back until the Cancel has been handled.
TEST_F(FrameDraw, CancelDuringARenderedFrameStopsTheRenderThroughTheMonitor) {
  openProgressDialog();
  auto renderer = std::make_shared<ScriptedRenderer>();
  // The pause comes before the first progress report, so the monitor is first asked when the
  // Cancel is already known. The tile and the second report lie after the point where the render
  // should stop.
  renderer->status(kRenderRunning)
      .pause()
      .progress(kRenderPhaseRendering, 10, 4, 1, 0.1f, 1)
      .tile(PixelRect{0, 0, kWidth - 1, kHeight - 1}, Bgra{255, 0, 0, 255})
      .progress(kRenderPhaseRendering, 100, 4, 4, 0.2f, 1)
      .status(kRenderFinished);
  renderer->reportOn(ScriptThread::Worker);
  // Makes the script end at the first report the monitor answers with true.
  renderer->stopWhenAsked(true);
  Korb::Testkit::RenderEngineSwitch engine(renderer);
  // The user's Cancel waits in the queue; only the frame's wait can handle it.
  ::PostMessageW(progressDialog().GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
  std::thread user([&] {
    ASSERT_TRUE(renderer->waitUntilPaused());
    // Waits in steps of a millisecond, at most 10000 of them. The script is resumed in either
    // case, so a Cancel that is never handled makes the test fail, not hang.
    for (int turn = 0; turn < 10000 && !progressDialog().m_cancelled; ++turn) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    renderer->resume();
  });
  drawFrame(true, nullptr, 1);
  // The thread uses the renderer and the dialog by reference, so it has to end before the results
  // are read and the locals go away.
  user.join();
  EXPECT_TRUE(progressDialog().m_cancelled);
  // Exactly one answer: the report at 10 percent stopped the render, and the one at 100 was never
  // made.
  EXPECT_EQ(renderer->progressAnswers(), std::vector<bool>{true});
  EXPECT_EQ(renderer->outcome(), kRenderStopped);
  // The reports came from another thread, so the Cancel was handled by this thread's wait and not
  // inside a progress call.
  EXPECT_NE(renderer->reportingThread(), std::this_thread::get_id());
  EXPECT_TRUE(allMarker(pixelsOf(*bitmap_)));
}

TEST_F(FrameDraw, TheMonitorHandlesTheDialogsMessagesOnlyOnTheMainThread) {
  openProgressDialog();
  CRenderProgress monitor(&progressDialog(), 0);
  ::PostMessageW(progressDialog().GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
  // Starts as true, so the false expected below can only come from the monitor's answer.
  bool workerAnswer = true;
  std::thread worker([&] { workerAnswer = monitor.onRenderProgress(kRenderPhaseRendering, 0, 1, 0, 0, 1); });
  worker.join();
  EXPECT_FALSE(workerAnswer);
  EXPECT_FALSE(progressDialog().m_cancelled);
  // PM_NOREMOVE looks at the queue without emptying it: the Cancel the worker left alone is still
  // there for the call on the main thread below.
  MSG waiting;
  EXPECT_TRUE(::PeekMessageW(&waiting, progressDialog().GetSafeHwnd(), 0, 0, PM_NOREMOVE));
  // On the main thread the Cancel is handled and the answer stops the render.
  EXPECT_TRUE(monitor.onRenderProgress(kRenderPhaseRendering, 0, 1, 0, 0, 1));
  EXPECT_TRUE(progressDialog().m_cancelled);
}

TEST_F(FrameDraw, TheMonitorsQuestions) {
  openProgressDialog();
  ::SetDlgItemTextW(progressDialog().GetSafeHwnd(), 6042, L"3 of 10");
  struct Case {
    int frameIndex;
    bool rebuilds;
  } cases[] = {{3, false}, {2, true}, {4, true}};
  // The dialog's text names frame 3, so index 3 needs no new scene while 2 and 4 do. Asking on
  // both sides of 3 shows that the test is for equality and not for order.
  for (const Case& c : cases) {
    CRenderProgress monitor(&progressDialog(), c.frameIndex);
    EXPECT_EQ(monitor.rebuildsScene(), c.rebuilds) << c.frameIndex;
    EXPECT_TRUE(monitor.wantsTileNotices());
    EXPECT_FALSE(monitor.wantsCompletedImage());
    EXPECT_FALSE(monitor.wantsRenderLog());
  }
  // Without a dialog there is nothing that could be cancelled, so the answer lets the render go
  // on.
  CRenderProgress withoutDialog(nullptr, 0);
  EXPECT_FALSE(withoutDialog.onRenderProgress(kRenderPhaseRendering, 0, 1, 0, 0, 1));
}

TEST_F(FrameDraw, TheDialogsGraphicsObjectsAreMadeOnceAndReleased) {
  ASSERT_NE(dialog_->m_graphics.kernel, nullptr);
  EXPECT_EQ(dialog_->m_graphics.kernel->descriptor(), NyGsKernelDescriptor::k3DDrawing);
  EXPECT_NE(dialog_->m_graphics.model, nullptr);
  EXPECT_NE(dialog_->m_graphics.imagingServices, nullptr);
  ASSERT_NE(dialog_->m_graphics.offScreenDevice, nullptr);
  // The host's palette, every entry flagged 255.
  const std::vector<PALETTEENTRY> palette = dialog_->m_graphics.offScreenDevice->logicalPalette();
  // The loop below indexes the palette up to 255, so a wrong size has to end the test here.
  ASSERT_EQ(palette.size(), 256u);
  std::array<PALETTEENTRY, 256> host{};
  ASSERT_EQ(GetPaletteEntries(GetKorbPaletteHandle(), 0, 256, host.data()), 256u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[i].peFlags, 255);
    EXPECT_EQ(palette[i].peRed, host[i].peRed);
    EXPECT_EQ(palette[i].peBlue, host[i].peBlue);
  }
  // A window shown again initialises again without keeping the first kernel.
  const int kernels = kernelCount();
  // The count stays the same, although the objects are set up a second time: the first kernel is
  // either reused or given back, and never left beside a new one.
  ASSERT_TRUE(InitDialogGraphics(dialog_->m_graphics));
  EXPECT_EQ(kernelCount(), kernels);
  ReleaseDialogGraphics(dialog_->m_graphics);
  // Exactly one kernel goes, the dialog's own; the host's others are untouched.
  EXPECT_EQ(kernelCount(), kernels - 1);
  EXPECT_EQ(dialog_->m_graphics.offScreenDevice, nullptr);
  EXPECT_EQ(dialog_->m_graphics.kernel, nullptr);
  // Without a manager the dialog holds nothing.
  Korb::Testkit::failOperation(L"nygsGetGsManager", 1);
  // The release has already emptied both pointers, so what is checked is that a failed start does
  // not fill either of them.
  EXPECT_FALSE(InitDialogGraphics(dialog_->m_graphics));
  EXPECT_EQ(dialog_->m_graphics.kernel, nullptr);
  EXPECT_EQ(dialog_->m_graphics.offScreenDevice, nullptr);
}

// The first turn shows that the stored record is restored when a manager is there, so that the
// missing check mark in the second turn can be put down to the failure.
TEST_F(AniPath, WithoutAGraphicsManagerTheDialogIsNotRestoredFromTheRecord) {
  const int kernelsBefore = Korb::Gs::GraphicsManager::instance().kernelCount();
  for (const bool managerFails : {false, true}) {
    SCOPED_TRACE(managerFails ? "no manager" : "manager");
    // A reference to the document's own record, filled in anew before each run so that both turns
    // start from the same values.
    CDocData& record = findDocData();
    record.stored = 1;
    record.reverseChecked = 1;
    if (managerFails) Korb::Testkit::failOperation(L"nygsGetGsManager", 1);
    bool reverse = false;
    int kernelsOpen = 0;
    answer([&](DialogUser& user) {
      reverse = checked(user, IDC_REVERSE);
      // Counted while the dialog is open, because closing it gives the kernel back.
      kernelsOpen = Korb::Gs::GraphicsManager::instance().kernelCount();
      user.cancel();
    });
    runAniPath();
    // Reverse is off on a first opening, so a check mark can only come from the record.
    EXPECT_EQ(reverse, !managerFails);
    // With a manager the open dialog adds one kernel; without one it adds none and opens all the
    // same.
    EXPECT_EQ(kernelsOpen, kernelsBefore + (managerFails ? 0 : 1));
    EXPECT_EQ(Korb::Gs::GraphicsManager::instance().kernelCount(), kernelsBefore);
    Korb::Testkit::clearFailures();
  }
}

}  // namespace

namespace GdiplusStandIn {

using namespace Gdiplus;

// While one lock is held, a second lock and a GDI copy are both refused with WrongState.
TEST(GdiplusBitmap, OneLockAtATime) {
  Bitmap bitmap(4, 3, PixelFormat32bppRGB);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  BitmapData first;
  BitmapData second;
  const Rect whole{0, 0, 4, 3};
  ASSERT_EQ(bitmap.LockBits(&whole, ImageLockModeWrite, PixelFormat32bppRGB, &first), Ok);
  // Four pixels of four bytes each.
  EXPECT_EQ(first.Stride, 16);
  EXPECT_EQ(bitmap.LockBits(&whole, ImageLockModeRead, PixelFormat32bppRGB, &second), WrongState);
  HBITMAP handle = nullptr;
  EXPECT_EQ(bitmap.GetHBITMAP(Color(0xFFFFFFFF), &handle), WrongState);
  EXPECT_EQ(handle, nullptr);
  // This data never received a lock, so it cannot end one. The lock held by first survives the
  // attempt, as the next line shows.
  EXPECT_EQ(bitmap.UnlockBits(&second), InvalidParameter);
  EXPECT_EQ(bitmap.UnlockBits(&first), Ok);
  // No lock is left to end, hence WrongState and not InvalidParameter.
  EXPECT_EQ(bitmap.UnlockBits(&first), WrongState);
}

TEST(GdiplusBitmap, RefusesWhatItCannotLock) {
  Bitmap bitmap(4, 3, PixelFormat32bppRGB);
  BitmapData data;
  // Starts at column 2 and is 3 wide, so it reaches column 5 of a bitmap that has 4.
  const Rect outside{2, 0, 3, 3};
  const Rect empty{0, 0, 0, 3};
  EXPECT_EQ(bitmap.LockBits(&outside, ImageLockModeRead, PixelFormat32bppRGB, &data), InvalidParameter);
  EXPECT_EQ(bitmap.LockBits(&empty, ImageLockModeRead, PixelFormat32bppRGB, &data), InvalidParameter);
  EXPECT_EQ(bitmap.LockBits(nullptr, 0, PixelFormat32bppRGB, &data), InvalidParameter);
  // Asks for a pixel format other than the one the bitmap was made with.
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, 0x0026200A, &data), InvalidParameter);
  // A constructor cannot return a status, so the refusal of a zero width is read from
  // GetLastStatus, and later locks fail too.
  Bitmap none(0, 3, PixelFormat32bppRGB);
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(none.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppRGB, &data), InvalidParameter);
}

TEST(GdiplusBitmap, TheGdiBitmapHasThePixelsTopLineFirstAndOpaque) {
  Bitmap bitmap(2, 3, PixelFormat32bppRGB);
  BitmapData data;
  // Locks only row 2, so Scan0 points at the start of that row and not at the bitmap's first
  // pixel.
  const Rect lastRow{0, 2, 2, 1};
  ASSERT_EQ(bitmap.LockBits(&lastRow, ImageLockModeWrite, PixelFormat32bppRGB, &data), Ok);
  auto* row = static_cast<BYTE*>(data.Scan0);
  // The fourth bytes are 0 and 7, so that the 255 read back for both shows they are replaced and
  // not copied.
  const BYTE written[8] = {1, 2, 3, 0, 4, 5, 6, 7};
  std::memcpy(row, written, sizeof(written));
  ASSERT_EQ(bitmap.UnlockBits(&data), Ok);

  HBITMAP handle = nullptr;
  ASSERT_EQ(bitmap.GetHBITMAP(Color(0xFFFFFFFF), &handle), Ok);
  ASSERT_NE(handle, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 2;
  // A negative height asks GetDIBits for the rows from the top down; with a positive one the last
  // row would come first.
  info.bmiHeader.biHeight = -3;
  info.bmiHeader.biBitCount = 32;
  std::vector<BYTE> read(2 * 3 * 4);
  ASSERT_EQ(GetDIBits(nullptr, handle, 0, 3, read.data(), &info, DIB_RGB_COLORS), 3);
  // Each row takes 8 bytes, so bytes 0 to 7 are row 0 and bytes 16 to 23 are row 2.
  const std::vector<BYTE> top(read.begin(), read.begin() + 8);
  const std::vector<BYTE> bottom(read.begin() + 16, read.end());
  // Row 0 was never written, and comes out black with its fourth bytes opaque.
  EXPECT_EQ(top, (std::vector<BYTE>{0, 0, 0, 255, 0, 0, 0, 255}));
  EXPECT_EQ(bottom, (std::vector<BYTE>{1, 2, 3, 255, 4, 5, 6, 255}));
  EXPECT_TRUE(DeleteObject(handle));
}

// Widths around the four pixels the copy takes at a time, so that the pixels after the last whole
// group show.
TEST(FrameBitmapCopy, ExchangesRedAndBlueMakesOpaqueAndFlipsOnRequest) {
  // Widths 1 and 3 stay below a group of four, 4 fills one exactly, and 5, 7 and 9 leave one,
  // three and one pixels over.
  for (const int width : {1, 3, 4, 5, 7, 9}) {
    const int height = 3;
    const std::size_t stride = std::size_t(width) * 4;
    auto pixels = std::make_unique<std::uint8_t[]>(stride * height);
    for (std::size_t i = 0; i < stride * height; ++i) {
      // The largest image has 9 * 4 * 3 = 108 bytes, and steps of 7 repeat modulo 256 only after
      // 256 of them. No two bytes of an image are equal, so any misplaced one shows.
      pixels[i] = std::uint8_t(i * 7 + 1);
    }
    const Rivo::Image image(std::move(pixels), {width, height}, stride, Rivo::RgbModel(32));
    for (const bool flip : {false, true}) {
      Bitmap bitmap(width, height, PixelFormat32bppRGB);
      ASSERT_TRUE(copyIntoBitmap(image, flip, bitmap));
      const std::vector<BYTE> copied = pixelsOf(bitmap);
      for (int row = 0; row < height; ++row) {
        // When flipping three rows, row 0 is compared with source row 2 and row 2 with source row
        // 0, while the middle row stays.
        const std::uint8_t* source = image.row(flip ? height - 1 - row : row);
        for (int x = 0; x < width; ++x) {
          const BYTE* p = copied.data() + std::size_t(row) * stride + std::size_t(x) * 4;
          const std::uint8_t* s = source + std::size_t(x) * 4;
          // The first source pixel is 1, 8, 15, 22 and must arrive unflipped as 15, 8, 1, 255: the
          // outer colours exchanged and the fourth byte replaced.
          EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{s[2], s[1], s[0], 255}))
              << "width " << width << " flip " << flip << " at " << x << "," << row;
        }
      }
    }
  }
  Bitmap other(4, 4, PixelFormat32bppRGB);
  // The image is 4 by 3 and the bitmap 4 by 4; a difference in height alone is enough for the copy
  // to be refused.
  const Rivo::Image image(std::make_unique<std::uint8_t[]>(64), {4, 3}, 16, Rivo::RgbModel(32));
  EXPECT_FALSE(copyIntoBitmap(image, false, other));
}

// A new bitmap is black to whatever reads it; a write-only lock of the whole bitmap hands the memory
// to the caller, whose pixels the GDI bitmap then carries.
TEST(GdiplusBitmap, ReadsBlackUntilWrittenAndKeepsWhatAWholeWriteLockWrote) {
  Bitmap fresh(3, 2, PixelFormat32bppRGB);
  EXPECT_EQ(pixelsOf(fresh), std::vector<BYTE>(3 * 2 * 4, 0));
  // A second new bitmap, so that GetHBITMAP is the first thing to read it and no earlier lock can
  // have prepared its pixels.
  Bitmap snapshot(3, 2, PixelFormat32bppRGB);
  HBITMAP black = nullptr;
  ASSERT_EQ(snapshot.GetHBITMAP(Color(0xFFFFFFFF), &black), Ok);
  BITMAP described{};
  ASSERT_NE(GetObject(black, sizeof(described), &described), 0);
  // The pixels are read directly from the GDI bitmap's own memory, so the handle may be deleted
  // only after the loop.
  const auto* blackBits = static_cast<const BYTE*>(described.bmBits);
  for (int i = 0; i < 3 * 2 * 4; ++i) {
    EXPECT_EQ(blackBits[i], i % 4 == 3 ? 255 : 0) << i;
  }
  EXPECT_TRUE(DeleteObject(black));

  Bitmap written(3, 2, PixelFormat32bppRGB);
  fillWith(written, kMarker);
  // Read back through a lock, the fourth byte is still the marker as written; only the GDI bitmap
  // made below shows 255 there.
  EXPECT_EQ(pixelsOf(written), std::vector<BYTE>(3 * 2 * 4, kMarker));
  HBITMAP handle = nullptr;
  ASSERT_EQ(written.GetHBITMAP(Color(0xFFFFFFFF), &handle), Ok);
  ASSERT_NE(GetObject(handle, sizeof(described), &described), 0);
  const auto* bits = static_cast<const BYTE*>(described.bmBits);
  for (int i = 0; i < 3 * 2 * 4; ++i) {
    EXPECT_EQ(bits[i], i % 4 == 3 ? 255 : kMarker) << i;
  }
  EXPECT_TRUE(DeleteObject(handle));
}

}  // namespace GdiplusStandIn
