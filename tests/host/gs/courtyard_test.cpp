// The example drawing: examples/courtyard.json is what the builder makes, and rendered through the
// graphics system it shows the scene lit and shaded, not a flat fill.
#include <cmath>

#include "host/testkit/temp_folder.h"
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/win/text.h"
#include "tests/host/gs/gsys_test_support.h"

using namespace GsysTest;

namespace {

// One test saves a freshly built courtyard drawing and compares its text with the stored example,
// while the other opens that example, renders it and measures the picture. The render goes from
// the opened document through a graphics kernel and a view holding model space into an image, with
// a monitor collecting the notices. KORB_TEST_FIXTURES has to be a string literal, since it is
// joined to the rest of the path at compile time.
constexpr const char* kExample = KORB_TEST_FIXTURES "/../../examples/courtyard.json";

class GsysCourtyard : public DrawingTest {};

}  // namespace

TEST_F(GsysCourtyard, TheExampleFileIsWhatTheBuilderMakes) {
  Korb::Testkit::TempFolder folder;
  std::unique_ptr<NyDbDatabase> built = Korb::Examples::buildCourtyardDrawing();
  ASSERT_EQ(built->saveAs(folder.hostPath("court.json").c_str()), Korb::eOk);
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "court.json"), Korb::Testkit::readTextFile(kExample))
      << "examples/courtyard.json is out of date: run build/tools/korb-make-courtyard";
}

TEST_F(GsysCourtyard, RendersLitAndShaded) {
  std::wstring error;
  NyApDocument* document = nyDocManagerPtr()->openDocument(Korb::fromUtf8(kExample), error);
  ASSERT_NE(document, nullptr) << Korb::toUtf8(error);
  // The document is made current before viewport 2 is looked up, because nygsViewportId takes only
  // a number and no document.
  nyDocManagerPtr()->setCurDocument(document, NyAp::kNone, true);
  ASSERT_EQ(nygsViewportId(2), document->database()->currentViewportTableRecordId());

  NyGsManager* manager = nygsGetGsManager();
  NyGsGraphicsKernel* kernel = manager->acquireGraphicsKernel(NyGsKernelDescriptor::k3DGlarionRendering);
  NyGsView* view = manager->createViewportView(kernel, 2, nygsViewportId(2));
  ASSERT_NE(view, nullptr);
  constexpr int kWidth = 192, kHeight = 108;
  // The rectangle names its last pixel, so a width of 192 runs from 0 to 191.
  view->setViewport(NyGsDCRect{0, 0, kWidth - 1, kHeight - 1});
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(document->database()->modelSpaceId(), NyDb::kForRead);
  ASSERT_TRUE(view->add(modelSpace.object(), manager->getDBModel(kernel)));
  modelSpace.close();
  auto image = makeImage(kWidth, kHeight);
  RecordingRenderMonitor monitor;
  ASSERT_TRUE(view->renderToImage(image.get(), nullptr, &monitor, {0, 0, kWidth - 1, kHeight - 1}));
  // The pixels and notices below are read only once the monitor has heard the end of the render.
  ASSERT_TRUE(waitForEnd(monitor));

  double sum = 0, squares = 0;
  for (int row = 0; row < kHeight; ++row) {
    for (int x = 0; x < kWidth; ++x) {
      const double l = luminanceAt(*image, x, row);
      sum += l;
      squares += l * l;
    }
  }
  const double n = double(kWidth) * kHeight;
  // Standard deviation as the root of the mean square less the squared mean. A flat fill gives 0;
  // half the pixels at 50 and half at 150 give 12500 - 10000 = 2500, and so 50.
  const double deviation = std::sqrt(squares / n - (sum / n) * (sum / n));
  EXPECT_GT(deviation, 25);  // light and shade, not a flat fill
  for (const RenderNotice& notice : monitor.notices()) {
    if (notice.kind != RenderNotice::Statistics) continue;
    EXPECT_EQ(notice.statistics.geometryCount, 9u);
    EXPECT_EQ(notice.statistics.lightCount, 3u);  // two lights and the sun
    EXPECT_EQ(notice.statistics.materialCount, 6u);
  }
  manager->releaseGraphicsKernel(kernel);
}
