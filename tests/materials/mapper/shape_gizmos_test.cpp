// The box, cylindrical and planar mapper gizmos: their shapes from a frame and a mapper, the grip
// drags with their collapse, what they draw and in which order, and the mapper each step writes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "host/ed/selection_sets.h"
#include "host/gs/recording_viewport_draw.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "materials/mapper/box_gizmo.h"
#include "materials/mapper/cylindrical_gizmo.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/planar_gizmo.h"

namespace {

using Korb::Gs::RecordedPrimitive;
using Korb::Gs::RecordingViewport;
using Korb::Gs::RecordingViewportDraw;

// Strict comparison: a distance equal to the tolerance already fails.
bool near(const NyGePoint3d& a, const NyGePoint3d& b, double within = 1e-9) {
  return a.distanceTo(b) < within;
}

// A viewport whose eye looks along -dir, dir turned from world Z about X by the angle.
RecordingViewport tiltedView(double angle) {
  RecordingViewport viewport(10);
  const double c = std::cos(angle), s = std::sin(angle);
  viewport.setEyeToWorld(NyGeMatrix3d::alignCoordSys({}, {1, 0, 0}, {0, c, -s}, {0, s, c}));
  return viewport;
}

// Fixture for one shape. Imp is the concrete implementation class, which gives the tests the
// shape's own calls, such as current() and shapeTransform(), beside the public gizmo.
template <class Imp>
class ShapeGizmo : public testing::Test {
 protected:
  // The classes must be registered before the manager can create one by its id, and the null
  // mapper asks for the shape fitted to the frame. A failed ASSERT leaves only this function, but
  // googletest skips the test body after a fatal failure in SetUp, so tests use gizmo and imp
  // unchecked.
  void start(const wchar_t* classId, const NyGeMatrix3d& frame) {
    RegisterMaterialMapperGizmos();
    gizmo = NyGzMaterialMapper::cast(nygzManager(curDoc(), true)->createGizmo(classId));
    ASSERT_NE(gizmo, nullptr);
    imp = dynamic_cast<Imp*>(gizmo->implementation());
    ASSERT_NE(imp, nullptr);
    objectsFrame = frame;
    InitMapperGizmoFromMatrix(gizmo, nullptr, frame);
  }
  // Runs even when a test stopped early. The planar drags switch ORTHOMODE on, so it is put back
  // here; the manager ends before the classes are unregistered, the reverse of the order in
  // start().
  void TearDown() override {
    nyedSetVarValue(L"ORTHOMODE", short{0});
    nygzManager(curDoc(), true)->end();
    UnregisterMaterialMapperGizmos();
  }
  // Drawing also changes the gizmo: at rest it stores where each grip was drawn, which gripPoint()
  // then returns. While a grip is hot the stored points stay.
  RecordingViewportDraw drawn(RecordingViewport viewport = RecordingViewport(10)) {
    RecordingViewportDraw draw{viewport};
    gizmo->viewportDraw(&draw);
    return draw;
  }
  // One drag step of a grip from where it was drawn, as the pointer would make it.
  void dragGrip(long id, const NyGeVector3d& delta, RecordingViewport viewport = RecordingViewport(10)) {
    // The order matters: the reset puts the gizmo at rest, the draw at rest stores fresh grip
    // points, and only then is the grip made hot. Drawn while hot, it would keep the points of an
    // earlier drag and the delta would start from there. The gizmo is still hot on return.
    imp->resetState();
    drawn(viewport);
    imp->setHotId(id);
    imp->setState(&GzMatGripHotState::instance());
    // The pointer is the drawn grip point plus the delta: grip 1003 of the fitted box, drawn at
    // {4, 1, 0}, with a delta of {1, 0, 0} sends {5, 1, 0}.
    gizmo->inputPointFilter({true, imp->gripPoint(id) + delta});
  }

  // Declared first, so the session is built before the other members and destroyed after them. The
  // two pointers below are borrowed; the fixture never deletes them.
  Korb::Testkit::HostSession session;
  NyGzMaterialMapper* gizmo = nullptr;
  Imp* imp = nullptr;
  NyGeMatrix3d objectsFrame;
};

// Keeps drawing order and repeats, so a grip drawn in two passes is listed twice. Any other
// polygon would be listed as well and break the expected lists.
std::vector<long> gripMarkers(const RecordingViewportDraw& draw) {
  std::vector<long> markers;
  for (const RecordedPrimitive& p : draw.primitives())
    if (p.kind == RecordedPrimitive::kPolygon) markers.push_back(p.traits.marker);
  return markers;
}

// --- The box -----------------------------------------------------------------------------------

// A 4 x 2 x 2 box at the origin: the fitted box stands at (2, 1, 1).
const NyGeMatrix3d kBoxFrame = NyGeMatrix3d::alignCoordSys({}, {4, 0, 0}, {0, 2, 0}, {0, 0, 2});

class BoxGizmo : public ShapeGizmo<NyGzBoxImp> {
 protected:
  void SetUp() override { start(kBoxGizmoId, kBoxFrame); }
};

TEST_F(BoxGizmo, AGripDragMovesItsFaceAloneAndNeverTurnsTheBoxInsideOut) {
  struct Case {
    const char* label;
    long grip;
    NyGeVector3d delta;
    NyGePoint3d centre;
    double sizeX, sizeY, sizeZ;
  };
  // In the first case the face moves from x = 4 to 5 while the opposite one stays at 0: size 5,
  // centre 2.5. In the second the low face would land at 5, past the high face at 4, so the size
  // stops at 1e-6 and the centre goes to 4. Only the part of the delta along the face's own axis
  // counts.
  const Case cases[] = {
      {"plusXByOne", 1003, {1, 0, 0}, {2.5, 1, 1}, 5, 2, 2},
      {"minusXPastThePlusXFace", 1001, {5, 0, 0}, {4, 1, 1}, 1e-6, 2, 2},
      {"acrossTheAxisDoesNothing", 1003, {0, 3, 0}, {2, 1, 1}, 4, 2, 2},
      {"minusYOutward", 1002, {0, -1, 0}, {2, 0.5, 1}, 4, 3, 2},
      {"topUp", 1005, {0, 0, 1}, {2, 1, 1.5}, 4, 2, 3},
      {"topBelowTheBottom", 1005, {0, 0, -3}, {2, 1, 0}, 4, 2, 1e-6},
  };
  for (const Case& c : cases) {
    // A drag changes the gizmo itself, so each case starts again from the fitted box; otherwise
    // the sizes of successive cases would add up.
    InitMapperGizmoFromMatrix(gizmo, nullptr, kBoxFrame);
    // The tilt of 45 degrees brings the top grip into view. Looking down Z it is not drawn, and a
    // drag starts from where its grip was drawn.
    dragGrip(c.grip, c.delta, tiltedView(std::numbers::pi / 4));
    const GizmoBox& box = imp->current();
    // A collapsed box must have its centre on the fixed face itself: half of 1e-6 is 5e-7, which
    // is already more than near() allows.
    EXPECT_TRUE(near(box.origin, c.centre)) << c.label;
    EXPECT_NEAR(box.sizeX, c.sizeX, 1e-12) << c.label;
    EXPECT_NEAR(box.sizeY, c.sizeY, 1e-12) << c.label;
    EXPECT_NEAR(box.sizeZ, c.sizeZ, 1e-12) << c.label;
  }
}

TEST_F(BoxGizmo, TheOppositeFaceStaysWhereItWas) {
  dragGrip(1003, {1, 0, 0});
  // The base point is the low corner: centre 2.5 less half of the new size 5 gives 0.
  EXPECT_NEAR(imp->current().basePoint().x, 0, 1e-12);
}

// During a drag the stored grip points stay where the drag started: each step measures from there.
TEST_F(BoxGizmo, GripPointsAreTakenOnlyWhenDrawnAtRest) {
  dragGrip(1001, {1, 0, 0});  // drawn at rest first, then hot
  EXPECT_NEAR(imp->current().sizeX, 3, 1e-12);
  // The grip is still hot, so this draw must leave its stored point at x = 0 although the face now
  // stands at 1. If the point moved along, the next step would measure its delta from a shifted
  // start.
  drawn();
  EXPECT_TRUE(near(imp->gripPoint(1001), {0, 1, 0}));
  // Going back to rest does not undo the drag; the next draw stores the grip at the moved face, x
  // = 1.
  imp->resetState();
  drawn();
  EXPECT_TRUE(near(imp->gripPoint(1001), {1, 1, 0}));
}

TEST_F(BoxGizmo, TheTopGripIsHiddenInAViewDownZ) {
  struct Case {
    double degrees;
    bool shown;
  };
  // The change lies between 8 and 10 degrees off the Z axis. 172 degrees is 8 off the opposite
  // direction, so a view from below hides the grip too.
  for (const Case c : {Case{0, false}, Case{8, false}, Case{10, true}, Case{90, true}, Case{172, false}}) {
    const std::vector<long> markers = gripMarkers(drawn(tiltedView(c.degrees * std::numbers::pi / 180)));
    // Two when shown, because the grips are drawn once before the edges and once after them.
    EXPECT_EQ(std::count(markers.begin(), markers.end(), 1005), c.shown ? 2 : 0) << c.degrees;
    EXPECT_EQ(std::count(markers.begin(), markers.end(), 1001), 2) << c.degrees;
  }
}

TEST_F(BoxGizmo, ItDrawsGripsThenYellowEdgesThenGripsAgain) {
  const RecordingViewportDraw draw = drawn(tiltedView(std::numbers::pi / 4));
  EXPECT_EQ(gripMarkers(draw),
            (std::vector<long>{1001, 1002, 1003, 1004, 1005, 1001, 1002, 1003, 1004, 1005}));
  std::vector<const RecordedPrimitive*> edges;
  bool afterFirstGrips = false;
  for (const RecordedPrimitive& p : draw.primitives()) {
    // Grip 1005 ends the first pass, so only polylines recorded after it are collected. An edge
    // drawn too early would be missing from the count of six, which is how the order is checked.
    if (p.kind == RecordedPrimitive::kPolygon && p.traits.marker == 1005) afterFirstGrips = true;
    if (afterFirstGrips && p.kind == RecordedPrimitive::kPolyline && p.traits.marker == 0)
      edges.push_back(&p);
  }
  ASSERT_EQ(edges.size(), 6u);
  // The first polyline is a closed loop round the top: four corners and the first one again. The
  // second starts at the bottom.
  EXPECT_EQ(edges[0]->points.size(), 5u);
  EXPECT_TRUE(near(edges[0]->points.front(), {0, 0, 2}));
  EXPECT_TRUE(near(edges[0]->points.back(), {0, 0, 2}));
  EXPECT_TRUE(near(edges[1]->points.front(), {0, 0, 0}));
  for (const RecordedPrimitive* edge : edges)
    EXPECT_EQ(edge->traits.trueColor, NyGzMaterialMapperImp::kEdgeColor);
  // The side grips sit at the height of the bottom, halfway along their edge, and the top grip in
  // the middle of the top.
  EXPECT_TRUE(near(imp->gripPoint(1003), {4, 1, 0}));
  EXPECT_TRUE(near(imp->gripPoint(1005), {2, 1, 2}));
  // An id that is no grip of the box gives the origin.
  EXPECT_TRUE(near(imp->gripPoint(77), NyGePoint3d::kOrigin()));
}

TEST_F(BoxGizmo, TheTransformScalesByTheResizeAndReadsBackAsTheSameBox) {
  EXPECT_TRUE(
      imp->shapeTransform().isEqualTo(NyGeMatrix3d::alignCoordSys({}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1})));
  dragGrip(1003, {2, 0, 0});
  const NyGeMatrix3d transform = imp->shapeTransform();
  // Each axis is the current size over the fitted one: (4 + 2) / 4 = 1.5 in X and 1 in the others.
  // The origin is the low corner, which this drag leaves in place.
  EXPECT_TRUE(transform.isEqualTo(NyGeMatrix3d::alignCoordSys({}, {1.5, 0, 0}, {0, 1, 0}, {0, 0, 1})));
  // The way back multiplies the fitted size by the axis length, 4 * 1.5 = 6, and puts the centre
  // half of that from the low corner, at x = 3.
  InitMapperGizmoFromMatrix(gizmo, &transform, kBoxFrame);
  EXPECT_TRUE(near(imp->current().origin, {3, 1, 1}));
  EXPECT_NEAR(imp->current().sizeX, 6, 1e-12);
  EXPECT_TRUE(imp->shapeTransform().isEqualTo(transform));
}

TEST_F(BoxGizmo, ResetGoesBackToTheFittedBox) {
  // The high Y face goes from 2 to 5, so sizeY is 5 until the reset. The saved box is checked as
  // well as the current one, since both must return to the fitted size.
  dragGrip(1004, {0, 3, 0});
  gizmo->resetShape();
  EXPECT_TRUE(near(imp->current().origin, {2, 1, 1}));
  EXPECT_NEAR(imp->saved().sizeY, 2, 1e-12);
}

// --- The cylinder ------------------------------------------------------------------------------

// A frame of edges 4, 2 and 3: the fitted cylinder has radius 2 and height 3.
const NyGeMatrix3d kCylinderFrame = NyGeMatrix3d::alignCoordSys({}, {4, 0, 0}, {0, 2, 0}, {0, 0, 3});

class CylinderGizmo : public ShapeGizmo<NyGzCylindricalImp> {
 protected:
  void SetUp() override { start(kCylindricalGizmoId, kCylinderFrame); }
};

TEST_F(CylinderGizmo, TheFittedCylinderTakesTheLargerEdgeAndAMapperKeepsItsRadius) {
  EXPECT_TRUE(near(imp->fitted().origin, {2, 1, 1.5}));
  // Half the larger of the frame's X and Y edges: max(4, 2) / 2 = 2. In Y the cylinder therefore
  // reaches beyond the frame.
  EXPECT_DOUBLE_EQ(imp->fitted().radius, 2);
  EXPECT_DOUBLE_EQ(imp->fitted().height, 3);
  // The mapper's origin is the centre of the cylinder's bottom, and its Z axis scales the fitted
  // height: 3 * 2 = 6, so the centre stands at z = 3.
  const NyGeMatrix3d mapper = NyGeMatrix3d::alignCoordSys({5, 5, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2});
  InitMapperGizmoFromMatrix(gizmo, &mapper, kCylinderFrame);
  EXPECT_TRUE(near(imp->current().origin, {5, 5, 3}));
  EXPECT_DOUBLE_EQ(imp->current().radius, 2);
  EXPECT_DOUBLE_EQ(imp->current().height, 6);
  EXPECT_TRUE(imp->shapeTransform().isEqualTo(mapper));
}

TEST_F(CylinderGizmo, TheTopGripSetsTheHeightOverAFixedBottom) {
  struct Case {
    const char* label;
    NyGeVector3d delta;
    NyGePoint3d centre;
    double height;
  };
  // The grip starts at z = 3 over a bottom at 0. Up by one gives height 4 and centre 2; down by
  // four would end at -1, so the height stops at 1e-6 and the centre at 0.
  const Case cases[] = {
      {"upByOne", {0, 0, 1}, {2, 1, 2}, 4},
      {"sidewaysDoesNothing", {1, 0, 0}, {2, 1, 1.5}, 3},
      {"belowTheBottom", {0, 0, -4}, {2, 1, 0}, 1e-6},
  };
  for (const Case& c : cases) {
    InitMapperGizmoFromMatrix(gizmo, nullptr, kCylinderFrame);
    dragGrip(1005, c.delta, tiltedView(std::numbers::pi / 3));
    EXPECT_TRUE(near(imp->current().origin, c.centre)) << c.label;
    EXPECT_NEAR(imp->current().height, c.height, 1e-12) << c.label;
    EXPECT_DOUBLE_EQ(imp->current().radius, 2) << c.label;
  }
}

TEST_F(CylinderGizmo, ItDrawsAGreenTopAndSeamThenSevenYellowLines) {
  const RecordingViewportDraw draw = drawn();
  EXPECT_EQ(gripMarkers(draw), (std::vector<long>{1005, 1005}));
  // Two separate lists, so the test fixes the order within each kind but not between circles and
  // lines.
  std::vector<const RecordedPrimitive*> circles, lines;
  for (const RecordedPrimitive& p : draw.primitives()) {
    // Grips carry their id as marker; what remains with marker 0 is the outline.
    if (p.traits.marker != 0) continue;
    if (p.kind == RecordedPrimitive::kCircle) circles.push_back(&p);
    if (p.kind == RecordedPrimitive::kPolyline) lines.push_back(&p);
  }
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(near(circles[0]->center, {2, 1, 3}));
  EXPECT_EQ(circles[0]->traits.trueColor, NyGzMaterialMapperImp::kAccentColor);
  EXPECT_TRUE(near(circles[1]->center, {2, 1, 0}));
  EXPECT_EQ(circles[1]->traits.trueColor, NyGzMaterialMapperImp::kEdgeColor);
  ASSERT_EQ(lines.size(), 8u);
  // The seam stands pi / 8 from the Y axis towards X, here at about {2.765, 2.848}, and runs from
  // the top down to the bottom.
  const double seam = std::numbers::pi / 8;
  EXPECT_TRUE(near(lines[0]->points[0], {2 + 2 * std::sin(seam), 1 + 2 * std::cos(seam), 3}));
  EXPECT_TRUE(near(lines[0]->points[1], {2 + 2 * std::sin(seam), 1 + 2 * std::cos(seam), 0}));
  EXPECT_EQ(lines[0]->traits.trueColor, NyGzMaterialMapperImp::kAccentColor);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_EQ(lines[i]->traits.trueColor, NyGzMaterialMapperImp::kEdgeColor) << i;
  EXPECT_TRUE(near(imp->gripPoint(1005), {2, 1, 3}));
}

// --- The rectangle -----------------------------------------------------------------------------

// A 4 x 2 rectangle at the origin in the world's X-Y plane.
const NyGeMatrix3d kPlaneFrame = NyGeMatrix3d::alignCoordSys({}, {4, 0, 0}, {0, 2, 0}, {0, 0, 1});

class PlanarGizmo : public ShapeGizmo<NyGzPlanarImp> {
 protected:
  void SetUp() override { start(kPlanarGizmoId, kPlaneFrame); }
};

TEST_F(PlanarGizmo, ACornerDragKeepsTheOppositeCornerAndCollapsesInsteadOfTurningOver) {
  const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
  struct Case {
    const char* label;
    short orthoMode;
    long grip;
    NyGeVector3d delta;
    NyGePoint3d centre;
    double width, height;
  };
  // Grip 1003 moved by {2, 1} goes from {4, 2} to {6, 3}: a 6 x 3 rectangle around {3, 1.5}. With
  // ortho on, only the larger component counts: a move of 2 at 30 degrees is about {1.73, 1}, so
  // the width becomes 5.73 and the height stays 2; at 60 degrees the height becomes 3.73 instead.
  const Case cases[] = {
      {"corner1003By2And1", 0, 1003, {2, 1, 0}, {3, 1.5, 0}, 6, 3},
      {"corner1001PastTheRightSide", 0, 1001, {6, 0, 0}, {4, 1, 0}, 1e-6, 2},
      {"outOfThePlaneDoesNothing", 0, 1003, {0, 0, 5}, {2, 1, 0}, 4, 2},
      {"orthoAt30ChangesTheWidth", 1, 1003, {2 * c30, 2 * s30, 0}, {2 + c30, 1, 0}, 4 + 2 * c30, 2},
      {"orthoAt60ChangesTheHeight", 1, 1003, {2 * s30, 2 * c30, 0}, {2, 1 + c30, 0}, 4, 2 + 2 * c30},
  };
  for (const Case& c : cases) {
    nyedSetVarValue(L"ORTHOMODE", c.orthoMode);
    InitMapperGizmoFromMatrix(gizmo, nullptr, kPlaneFrame);
    dragGrip(c.grip, c.delta);
    EXPECT_TRUE(near(imp->current().origin, c.centre)) << c.label;
    EXPECT_NEAR(imp->current().width, c.width, 1e-12) << c.label;
    EXPECT_NEAR(imp->current().height, c.height, 1e-12) << c.label;
  }
  // The last case left ortho on. It goes off again so that both components of the next delta
  // count.
  nyedSetVarValue(L"ORTHOMODE", short{0});
  InitMapperGizmoFromMatrix(gizmo, nullptr, kPlaneFrame);
  dragGrip(1003, {2, 1, 0});
  EXPECT_TRUE(near(imp->current().basePoint(), NyGePoint3d::kOrigin()));
}

TEST_F(PlanarGizmo, TheGlyphIsAnArrowheadOutOfItsCorner) {
  // The square roots are taken in float and then widened. The comparison below allows 1e-15, far
  // less than float rounding, so roots taken in double would not match.
  const double a = double(std::sqrt(2.0f) / 2.0f), b = double(std::sqrt(3.0f) / 2.0f) - 0.5;
  const double o = b / std::sqrt(2.0);
  struct Case {
    long id;
    NyGePoint3d first, tip, last;
  };
  // At size 1 the glyph is an equilateral triangle of side 1: its base passes 0.5 on one side of
  // the corner and its tip lies b, about 0.366, on the other, together sqrt(3) / 2. Each following
  // id is a quarter turn counterclockwise.
  const Case cases[] = {
      {1001, {0, a, 0}, {-o, -o, 0}, {a, 0, 0}},
      {1002, {-a, 0, 0}, {o, -o, 0}, {0, a, 0}},
      {1003, {0, -a, 0}, {o, o, 0}, {-a, 0, 0}},
      {1004, {a, 0, 0}, {-o, o, 0}, {0, -a, 0}},
  };
  for (const Case& c : cases) {
    NyGePoint3d glyph[3];
    NyGzPlanarImp::gripGlyph({}, c.id, 1, glyph);
    EXPECT_TRUE(near(glyph[0], c.first, 1e-15)) << c.id;
    EXPECT_TRUE(near(glyph[1], c.tip, 1e-15)) << c.id;
    EXPECT_TRUE(near(glyph[2], c.last, 1e-15)) << c.id;
  }
  RecordingViewportDraw draw;
  // The rectangle has only its four corner grips; a foreign id and a null draw are refused with
  // the same status.
  EXPECT_EQ(imp->drawGrip(&draw, {}, 1005), Korb::eInvalidInput);
  EXPECT_EQ(imp->drawGrip(nullptr, {}, 1001), Korb::eInvalidInput);
}

TEST_F(PlanarGizmo, ItDrawsYellowThenGreenSidesBetweenItsGrips) {
  const RecordingViewportDraw draw = drawn();
  EXPECT_EQ(gripMarkers(draw), (std::vector<long>{1001, 1002, 1003, 1004, 1001, 1002, 1003, 1004}));
  std::vector<const RecordedPrimitive*> sides;
  for (const RecordedPrimitive& p : draw.primitives())
    if (p.kind == RecordedPrimitive::kPolyline && p.traits.marker == 0) sides.push_back(&p);
  ASSERT_EQ(sides.size(), 2u);
  // Two open polylines make the outline: the first goes from corner 1001 along the bottom and
  // right sides to 1003, the second returns over the top and left sides.
  EXPECT_EQ(sides[0]->points, (std::vector<NyGePoint3d>{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}));
  EXPECT_EQ(sides[0]->traits.trueColor, NyGzMaterialMapperImp::kEdgeColor);
  EXPECT_EQ(sides[1]->points, (std::vector<NyGePoint3d>{{4, 2, 0}, {0, 2, 0}, {0, 0, 0}}));
  EXPECT_EQ(sides[1]->traits.trueColor, NyGzMaterialMapperImp::kAccentColor);
}

TEST_F(PlanarGizmo, SeenEdgeOnItStandsAcrossTheLineOfSight) {
  // The line of sight runs along Y, where the flat rectangle would shrink to a line. It is drawn
  // turned about the line y = 1 through its centre, so its height of 2 spans z from -1 to 1.
  const RecordingViewport edgeOn = tiltedView(std::numbers::pi / 2);
  drawn(edgeOn);
  EXPECT_TRUE(near(imp->gripPoint(1001), {0, 1, -1}));
  EXPECT_TRUE(near(imp->gripPoint(1003), {4, 1, 1}));
  // The drag falls square onto the rectangle's plane.
  dragGrip(1003, {1, 0, 5}, edgeOn);
  EXPECT_NEAR(imp->current().width, 5, 1e-12);
  EXPECT_NEAR(imp->current().height, 2, 1e-12);
}

TEST_F(PlanarGizmo, AtTheFittedSizeTheMapperHasUnitAxesAtCorner1001) {
  EXPECT_TRUE(imp->shapeTransform().isEqualTo(NyGeMatrix3d::kIdentity()));
  // The X axis of length 2 doubles the fitted width, 4 * 2 = 8, and the origin becomes corner
  // 1001. For the cylinder the mapper's origin is the centre of the bottom instead.
  const NyGeMatrix3d mapper = NyGeMatrix3d::alignCoordSys({1, 1, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1});
  InitMapperGizmoFromMatrix(gizmo, &mapper, kPlaneFrame);
  EXPECT_NEAR(imp->current().width, 8, 1e-12);
  EXPECT_TRUE(near(imp->current().basePoint(), {1, 1, 0}));
  EXPECT_TRUE(imp->shapeTransform().isEqualTo(mapper));
}

// --- The live apply of every shape -------------------------------------------------------------

TEST(ShapeGizmoLiveApply, EachShapeWritesItsProjectionWithItsTransform) {
  // All four shapes are needed here, so the test does the steps of start() and TearDown() itself
  // and works through the base implementation pointer.
  Korb::Testkit::HostSession session;
  RegisterMaterialMapperGizmos();
  auto* solid = new NyDb3dSolid();
  solid->createBox(4, 2, 3);
  const NyDbObjectId box = Korb::Examples::appendToModelSpace(*session.document()->database(), solid);
  ads_name target = {Korb::holdSelectionSet({{box, {}}}), 0};
  struct Case {
    const wchar_t* classId;
    NyGiMapper::Projection projection;
  };
  // Every shape writes to the same box with a projection of its own, so a mapper left over from
  // the shape before fails the check.
  for (const Case& c :
       {Case{kPlanarGizmoId, NyGiMapper::kPlanar}, Case{kBoxGizmoId, NyGiMapper::kBox},
        Case{kSphericalGizmoId, NyGiMapper::kSphere}, Case{kCylindricalGizmoId, NyGiMapper::kCylinder}}) {
    auto* gizmo = NyGzMaterialMapper::cast(nygzManager(curDoc(), true)->createGizmo(c.classId));
    ASSERT_NE(gizmo, nullptr);
    NyGzMaterialMapperImp* imp = gizmo->implementation();
    ASSERT_NE(imp, nullptr);
    InitMapperGizmoFromMatrix(gizmo, nullptr, kCylinderFrame);
    // Must come before liveApply(), which writes to the entities of this selection set.
    imp->setLiveApplyTarget(target);
    ASSERT_EQ(imp->liveApply(), Korb::eOk);
    NyGiMapper written;
    // The temporary pointer closes the box at the end of the statement, so that the next shape's
    // apply can open it for writing.
    NyDbObjectPointer<NyDbEntity>(box, NyDb::kForRead)->materialMapper(written);
    EXPECT_EQ(written.projection(), c.projection);
    EXPECT_TRUE(written.transform().isEqualTo(imp->shapeTransform()));
    EXPECT_EQ(written.autoTransform(), 0);
  }
  nyedSSFree(target);
  nygzManager(curDoc(), true)->end();
  UnregisterMaterialMapperGizmos();
}

}  // namespace
