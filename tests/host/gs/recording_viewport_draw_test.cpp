// The recording viewport draw context: what is drawn lands in world coordinates through the pushed
// model transforms with the traits in force, a pixel finds the marker drawn nearest it, and the
// viewport tells its scale.
#include "host/gs/recording_viewport_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/testkit/host_session.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/gs/viewport_display.h"

namespace {

using Korb::Gs::RecordedPrimitive;
using Korb::Gs::RecordingViewport;
using Korb::Gs::RecordingViewportDraw;

TEST(RecordingViewportDraw, RecordsWorldPointsThroughTheTransformStackWithTheTraits) {
  RecordingViewportDraw draw;
  NyGiViewportGeometry* geometry = draw.geometry();
  NyGiSubEntityTraits* traits = draw.subEntityTraits();
  geometry->pushModelTransform(NyGeMatrix3d::translation({10, 0, 0}));
  // The transform pushed last applies first: (1, 0, 0) is doubled to (2, 0, 0), then moved to (12,
  // 0, 0). The other order would give 22.
  geometry->pushModelTransform(NyGeMatrix3d::scaling(2));
  traits->setSelectionMarker(1001);
  traits->setTrueColor({255, 0, 0});
  const NyGePoint3d line[2] = {{0, 0, 0}, {1, 0, 0}};
  geometry->polyline(2, line);
  // Changing the colour between the two shapes shows that each primitive keeps the traits in force
  // when it was drawn: the line must still have its true colour and no index.
  traits->setColor(251);
  geometry->circle({0, 0, 0}, 1, NyGeVector3d::kZAxis());
  EXPECT_EQ(draw.transformDepth(), 2);
  geometry->popModelTransform();
  geometry->popModelTransform();
  // With both transforms gone, one more pop has nothing to remove and reports false.
  EXPECT_FALSE(geometry->popModelTransform());

  // drawn() leaves out the pushes and pops, hence two entries, while primitives() keeps them and
  // starts with the first push.
  const std::vector<RecordedPrimitive> drawn = draw.drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].points[1], NyGePoint3d(12, 0, 0));
  EXPECT_EQ(drawn[0].traits.marker, 1001);
  EXPECT_EQ(drawn[0].traits.trueColor, NyCmEntityColor(255, 0, 0));
  EXPECT_FALSE(drawn[0].traits.colorIndex.has_value());
  EXPECT_EQ(drawn[1].kind, RecordedPrimitive::kCircle);
  EXPECT_EQ(drawn[1].center, NyGePoint3d(10, 0, 0));
  EXPECT_DOUBLE_EQ(drawn[1].radius, 2);
  EXPECT_EQ(drawn[1].traits.colorIndex, 251);
  EXPECT_EQ(draw.primitives().front().kind, RecordedPrimitive::kPush);
}

TEST(RecordingViewportDraw, APixelFindsTheNearestMarkerAndAFilledPolygonHoldsItsInside) {
  RecordingViewportDraw draw(RecordingViewport(10));
  NyGiViewportGeometry* geometry = draw.geometry();
  NyGiSubEntityTraits* traits = draw.subEntityTraits();
  const NyGePoint3d along[2] = {{0, 0, 0}, {10, 0, 0}};
  traits->setSelectionMarker(1);
  geometry->polyline(2, along);
  const NyGePoint3d square[4] = {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}};
  traits->setSelectionMarker(1001);
  traits->setFillType(kNyGiFillAlways);
  geometry->polygon(4, square);
  // This line lies exactly over the first one and is drawn later, but under marker -1. The lookup
  // has to pass over it and still answer 1.
  traits->setSelectionMarker(-1);
  geometry->polyline(2, along);
  // Ten pixels a unit, y down: world (5, 0) is pixel (50, 0), the square's middle (250, -50).
  EXPECT_EQ(draw.markerAtPixel({50, 2}), 1);
  // The middle is 50 pixels from every edge of the square, so only the fill can make it a hit.
  EXPECT_EQ(draw.markerAtPixel({250, -50}), 1001);
  // This pixel is 50 pixels from the square and about 71 from the end of the line, too far for
  // either. 0 means no marker was found.
  EXPECT_EQ(draw.markerAtPixel({150, -50}), 0);
}

TEST(RecordingViewportDraw, TheViewportTellsItsScaleWithPerspectiveTakenIn) {
  RecordingViewport parallel(50);
  NyGePoint2d pixels;
  // In a parallel view the scale is the same at any point, so the one chosen here is arbitrary.
  parallel.getNumPixelsInUnitSquare({3, 4, 5}, pixels);
  EXPECT_DOUBLE_EQ(pixels.x, 50);
  RecordingViewport perspective(50);
  perspective.setPerspective(true, {0, 0, 10});
  // The camera is 10 from the origin and the point is 5 from the camera, so it appears twice as
  // large: 50 * 10 / 5 = 100.
  perspective.getNumPixelsInUnitSquare({0, 0, 5}, pixels);
  EXPECT_NEAR(pixels.x, 100, 1e-9);
  NyGePoint3d camera;
  perspective.getCameraLocation(camera);
  EXPECT_EQ(camera, NyGePoint3d(0, 0, 10));
  EXPECT_TRUE(perspective.isPerspective());
}

TEST(RecordingViewportDraw, AnArcRecordsItsStartSweepAndScaledRadius) {
  RecordingViewportDraw draw;
  draw.geometry()->pushModelTransform(NyGeMatrix3d::scaling(3));
  draw.geometry()->circularArc({0, 0, 0}, 1, NyGeVector3d::kYAxis(), NyGeVector3d::kZAxis(), std::numbers::pi,
                               kNyGiArcSimple);
  const RecordedPrimitive arc = draw.drawn().front();
  EXPECT_DOUBLE_EQ(arc.radius, 3);
  // The scaling by 3 goes into the radius alone; the start vector keeps length 1.
  EXPECT_EQ(arc.startVector, NyGeVector3d(0, 0, 1));
  // Half a turn about Y from +Z ends at -Z, through +X.
  const std::vector<NyGePoint3d> outline = arc.outline();
  EXPECT_NEAR(outline.back().z, -3, 1e-9);
  // The middle entry of the outline is the quarter turn, which tells the direction of the sweep:
  // turning the other way would give x = -3 with the same end point.
  EXPECT_NEAR(outline[outline.size() / 2].x, 3, 1e-9);
}

TEST(RecordingViewportDraw, InTheDrawingViewAPixelOfAHandleFindsItsMarker) {
  Korb::Testkit::HostSession session;
  // The context and the conversions to pixels below use the same view, 2, so the handle and the
  // pixel share one scale.
  RecordingViewportDraw draw(RecordingViewport::ofDrawingView(2));
  NyGzMove move;
  move.viewportDraw(&draw);
  const RecordedPrimitive* arrow = nullptr;
  for (const RecordedPrimitive& primitive : draw.primitives()) {
    if (primitive.traits.marker == 2 && primitive.kind == RecordedPrimitive::kPolyline) arrow = &primitive;
  }
  ASSERT_NE(arrow, nullptr);
  // Taken halfway along, so the hit has to come from the line itself and not from one of its end
  // points.
  const NyGePoint3d middle = arrow->points[0] + (arrow->points[1] - arrow->points[0]) * 0.5;
  NyGePoint2d pixel;
  ASSERT_TRUE(nygsWorldToWindowPixel(2, middle, pixel));
  EXPECT_EQ(draw.markerAtPixel(pixel), 2);
  // Handles stay 60 pixels long whatever the view's scale.
  NyGePoint2d tip;
  nygsWorldToWindowPixel(2, arrow->points[1], tip);
  NyGePoint2d start;
  nygsWorldToWindowPixel(2, arrow->points[0], start);
  // The length is measured on the screen in both axes, so it holds however the view is turned. One
  // pixel of slack allows for rounding.
  EXPECT_NEAR(std::hypot(tip.x - start.x, tip.y - start.y), 60, 1);
}

}  // namespace
