// The mapper gizmo framework through the spherical gizmo: factories and classes, hover and press,
// the five grip states, the drawing frame with its sub-gizmo, Move with its clamp to the objects,
// Rotate, the edit mode, deactivation and the live apply.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "host/ed/selection_sets.h"
#include "host/gs/recording_viewport_draw.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/rx/rx_class.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/spherical_gizmo.h"

namespace {

using Korb::Gs::RecordedPrimitive;
using Korb::Gs::RecordingViewport;
using Korb::Gs::RecordingViewportDraw;

// A 2 x 4 x 6 box at the origin: the fitted sphere has radius 3 at (1, 2, 3).
const NyGeMatrix3d kObjectsFrame = NyGeMatrix3d::alignCoordSys({}, {2, 0, 0}, {0, 4, 0}, {0, 0, 6});

// The gizmo comes from the document's manager, which TearDown ends, so the tests hold plain
// pointers and free nothing. The imp pointer is the gizmo's implementation, used to set states
// directly and to read the shape being dragged (current) beside the committed one (saved).
class MapperGizmo : public testing::Test {
 protected:
  void SetUp() override {
    RegisterMaterialMapperGizmos();
    gizmo = NyGzMaterialMapper::cast(nygzManager(curDoc(), true)->createGizmo(kSphericalGizmoId));
    // A fatal assertion here makes GoogleTest skip the test body, so no test runs with a null
    // gizmo or implementation; TearDown still runs.
    ASSERT_NE(gizmo, nullptr);
    imp = dynamic_cast<NyGzSphericalImp*>(gizmo->implementation());
    ASSERT_NE(imp, nullptr);
    InitMapperGizmoFromMatrix(gizmo, nullptr, kObjectsFrame);
  }
  void TearDown() override {
    nygzManager(curDoc(), true)->end();
    UnregisterMaterialMapperGizmos();
  }
  // Draws once seen from above at 10 pixels a unit, so that the view direction is known.
  RecordingViewportDraw drawn(double pixelsPerUnit = 10) {
    RecordingViewportDraw draw{RecordingViewport(pixelsPerUnit)};
    gizmo->viewportDraw(&draw);
    return draw;
  }
  // A drag of a handle from the sphere's centre by the delta.
  void drag(unsigned mode, long handle, const NyGeVector3d& delta) {
    // The order matters: the mode picks the sub-gizmo, the draw supplies the view direction that a
    // move is projected along, and the hot state makes the input point count as a drag. The point
    // is measured from the saved origin, so successive drags do not add up unless something
    // commits between them.
    imp->setEditMode(mode);
    drawn();
    imp->setHotId(handle);
    imp->setState(&GzMatGizmoHotState::instance());
    gizmo->inputPointFilter({true, imp->saved().origin + delta});
  }
  NyGePoint3d centre() const { return imp->current().origin; }

  Korb::Testkit::HostSession session;
  NyGzMaterialMapper* gizmo = nullptr;
  NyGzSphericalImp* imp = nullptr;
};

// Compares by distance, since rotated and projected points carry rounding errors that an exact
// comparison would trip over.
bool near(const NyGePoint3d& a, const NyGePoint3d& b) {
  return a.distanceTo(b) < 1e-9;
}
bool near(const NyGeVector3d& a, const NyGeVector3d& b) {
  return (a - b).length() < 1e-9;
}

TEST_F(MapperGizmo, EachClassIdMakesItsClassThroughItsFactory) {
  struct Row {
    const wchar_t* classId;
    const wchar_t* className;
    NyGzClassFactory* factory;
  };
  const Row rows[] = {{kPlanarGizmoId, L"NyGzPlanar", &NyGzPlanar::Factory::instance()},
                      {kBoxGizmoId, L"NyGzBox", &NyGzBox::Factory::instance()},
                      {kSphericalGizmoId, L"NyGzSpherical", &NyGzSpherical::Factory::instance()},
                      {kCylindricalGizmoId, L"NyGzCylindrical", &NyGzCylindrical::Factory::instance()}};
  for (const Row& row : rows) {
    // The service must hand back the very factory object that the class exposes as its instance,
    // so the pointers are compared.
    EXPECT_EQ(NyGzService::getService()->factory(row.classId), row.factory);
    // A gizmo made straight from the service has no manager behind it here, so the test owns it
    // and deletes it through the unique_ptr.
    const std::unique_ptr<NyGzGizmo> made(NyGzService::getService()->createGizmo(row.classId));
    NyGzMaterialMapper* mapper = NyGzMaterialMapper::cast(made.get());
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(std::wstring(mapper->isA()->name()), row.className);
    EXPECT_EQ(std::wstring(mapper->classId()), row.classId);
    EXPECT_TRUE(mapper->isKindOf(NyGzGizmo::desc()));
  }
  // Move is a gizmo class too, but not a material mapper, so the cast has to give null rather than
  // a pointer of the wrong type.
  NyGzMove move;
  EXPECT_EQ(NyGzMaterialMapper::cast(&move), nullptr);
}

// Without a mapper the sphere sits at the middle of the 2 x 4 x 6 box, with half the longest edge
// as its radius: 6 / 2 = 3. With a mapper the origin and axes come from the matrix, while the
// radius still comes from the objects.
TEST_F(MapperGizmo, TheFittedSphereFillsTheObjectsBoxAndAMappersStandsAtItsOrigin) {
  EXPECT_TRUE(near(imp->fitted().origin, {1, 2, 3}));
  EXPECT_DOUBLE_EQ(imp->fitted().radius, 3);
  EXPECT_TRUE(near(imp->current().origin, {1, 2, 3}));
  // A turn of 0.3 radians about Z, so that the transform check covers the axes as well as the
  // origin.
  const double c = std::cos(0.3), s = std::sin(0.3);
  const NyGeMatrix3d mapper = NyGeMatrix3d::alignCoordSys({7, 8, 9}, {c, s, 0}, {-s, c, 0}, {0, 0, 1});
  InitMapperGizmoFromMatrix(gizmo, &mapper, kObjectsFrame);
  EXPECT_TRUE(near(imp->current().origin, {7, 8, 9}));
  EXPECT_DOUBLE_EQ(imp->current().radius, 3);
  EXPECT_TRUE(imp->shapeTransform().isEqualTo(mapper));
  EXPECT_TRUE(near(imp->saved().origin, {7, 8, 9}));
}

// The frame's edges are 2 long and turned 45 degrees in XY. The least x, about -1.41, belongs to
// the corner at the end of the Y edge, and the greatest y, about 2.83, to the corner where both
// edges add up. The origin and its opposite corner alone would give a least x of 0.
TEST_F(MapperGizmo, ATurnedFrameClampsWithTheExtentsOfAllEightCorners) {
  const double c = std::cos(std::numbers::pi / 4), s = std::sin(std::numbers::pi / 4);
  const NyGeMatrix3d turned =
      NyGeMatrix3d::alignCoordSys({}, {2 * c, 2 * s, 0}, {-2 * s, 2 * c, 0}, {0, 0, 2});
  InitMapperGizmoFromMatrix(gizmo, nullptr, turned);
  EXPECT_NEAR(imp->objectsExtents().minPoint().x, -2 * s, 1e-9);
  EXPECT_NEAR(imp->objectsExtents().maxPoint().y, 2 * s + 2 * c, 1e-9);
}

// One event sent to a gizmo with nothing hovered: what goes in, then the answer, the state and the
// hot id expected afterwards. An id of 1000 after the event means that nothing is hovered.
struct HandleEventCase {
  const char* label;
  long id;
  unsigned flags;
  bool reset;
  bool answer;
  // A function rather than a pointer, so the state instance is looked up when the test runs and
  // not while the static table is built.
  GzMatState* (*stateAfter)();
  long hotIdAfter;
};

GzMatState* initial() {
  return &GzMatInitialState::instance();
}
GzMatState* gripHover() {
  return &GzMatGripHoverState::instance();
}
GzMatState* gizmoHover() {
  return &GzMatGizmoHoverState::instance();
}
GzMatState* gripHot() {
  return &GzMatGripHotState::instance();
}
GzMatState* gizmoHot() {
  return &GzMatGizmoHotState::instance();
}

class HandleEvents : public MapperGizmo, public testing::WithParamInterface<HandleEventCase> {};

// Each case starts in the initial state that SetUp leaves. The answer and the state are separate
// results: a button over nothing is answered with true although the state stays initial, and a
// reset is answered with false.
TEST_P(HandleEvents, HoverAndPressMoveTheStateFromNothingHovered) {
  const HandleEventCase& c = GetParam();
  EXPECT_EQ(gizmo->onHandleEvent(c.id, c.flags, c.reset), c.answer);
  EXPECT_EQ(imp->state(), c.stateAfter());
  EXPECT_EQ(imp->hotId(), c.hotIdAfter);
}

// Id 3 is taken as a handle and 1002 as a grip, even though the sphere draws no grips; 0 and 500
// are neither. Flag 16 makes the event ignored although its id would hover a grip. The button case
// carries id 3 but does not hover it, because a press acts on what was hovered before.
INSTANTIATE_TEST_SUITE_P(Cases, HandleEvents,
                         testing::Values(HandleEventCase{"idZero", 0, 0, false, false, initial, 1000},
                                         HandleEventCase{"flag16", 1002, 16, false, false, initial, 1000},
                                         HandleEventCase{"handle3", 3, 0, false, true, gizmoHover, 3},
                                         HandleEventCase{"id500", 500, 0, false, false, initial, 1000},
                                         HandleEventCase{"grip1002", 1002, 0, false, true, gripHover, 1002},
                                         HandleEventCase{"buttonOverNothing", 3, 1, false, true, initial,
                                                         1000},
                                         HandleEventCase{"reset", 3, 0, true, false, initial, 1000}),
                         [](const auto& info) { return std::string(info.param.label); });

// The first event hovers grip 1002 and the button makes it hot. From then on events for other ids
// are still answered with true, but neither the id nor the state follows them, so a drag that
// passes over handle 3 stays with its grip. The second button returns to the initial state and
// asks for a redraw.
TEST_F(MapperGizmo, ADragLocksItsIdAndTheNextButtonEndsIt) {
  EXPECT_TRUE(gizmo->onHandleEvent(1002, 0, false));
  EXPECT_TRUE(gizmo->onHandleEvent(1002, kNyGzButtonEvent, false));
  EXPECT_EQ(imp->state(), gripHot());
  EXPECT_TRUE(gizmo->onHandleEvent(3, 0, false));
  EXPECT_EQ(imp->hotId(), 1002);
  EXPECT_EQ(imp->state(), gripHot());
  const int redraws = gizmo->redrawCount();
  EXPECT_TRUE(gizmo->onHandleEvent(1002, kNyGzButtonEvent, false));
  EXPECT_EQ(imp->state(), initial());
  EXPECT_GT(gizmo->redrawCount(), redraws);
}

// Crosses the five states with the four events, twenty cells in all, calling the state methods
// directly and so bypassing the id and flag checks of onHandleEvent.
TEST_F(MapperGizmo, TheStateTableMovesOnlyWhereItSaysAndOnlyHotStatesCommit) {
  struct Cell {
    GzMatState* (*from)();
    // 0 is over a grip, 1 over a handle, 2 leaving and 3 a button, as the switch below maps them.
    int event;
    GzMatState* (*to)();  // null: stays
  };
  const Cell table[] = {
      {initial, 0, gripHover},  {initial, 1, gizmoHover}, {initial, 2, nullptr},
      {initial, 3, nullptr},    {gripHover, 0, nullptr},  {gripHover, 1, gizmoHover},
      {gripHover, 2, initial},  {gripHover, 3, gripHot},  {gizmoHover, 0, gripHover},
      {gizmoHover, 1, nullptr}, {gizmoHover, 2, initial}, {gizmoHover, 3, gizmoHot},
      {gripHot, 0, nullptr},    {gripHot, 1, nullptr},    {gripHot, 2, nullptr},
      {gripHot, 3, initial},    {gizmoHot, 0, nullptr},   {gizmoHot, 1, nullptr},
      {gizmoHot, 2, nullptr},   {gizmoHot, 3, initial},
  };
  for (const Cell& cell : table) {
    GzMatState* from = cell.from();
    imp->setState(from);
    // The id and both origins are set after setState, so that nothing a state does on entry or
    // exit can disturb them. Id 1005 differs from the 1000 of nothing hovered, which makes a
    // cleared id visible.
    imp->setHotId(1005);
    // The accessors are const, so the cast is how the test plants a difference: current at x = 40
    // and saved at 0. If the saved origin reads 40 afterwards, the event committed the shape.
    const_cast<GizmoSphere&>(imp->current()).origin = {40, 0, 0};
    const_cast<GizmoSphere&>(imp->saved()).origin = {0, 0, 0};
    switch (cell.event) {
      case 0:
        from->onOverGrip(*imp);
        break;
      case 1:
        from->onOverHandle(*imp);
        break;
      case 2:
        from->onLeft(*imp);
        break;
      default:
        from->onButton(*imp);
        break;
    }
    GzMatState* expected = cell.to != nullptr ? cell.to() : from;
    const bool committed = near(imp->saved().origin, {40, 0, 0});
    // A commit is expected just when a hot state is left. Hover states that go back to the initial
    // state must leave the saved shape alone.
    const bool hotExit = (from == gripHot() || from == gizmoHot()) && expected != from;
    EXPECT_EQ(imp->state(), expected) << "from " << typeid(*from).name() << " event " << cell.event;
    EXPECT_EQ(committed, hotExit) << "from " << typeid(*from).name() << " event " << cell.event;
    // The id is cleared on the way back to the initial state. An event that stays in the initial
    // state keeps 1005, since no transition took place.
    EXPECT_EQ(imp->hotId(), expected == initial() && from != initial() ? 1000 : 1005);
  }
}

// SetUp leaves the gizmo in the initial state, so the reset has nowhere to go. An unchanged redraw
// count shows that the state was not entered a second time.
TEST_F(MapperGizmo, ResettingInTheInitialStateRunsNoEnterAgain) {
  const int redraws = gizmo->redrawCount();
  imp->resetState();
  EXPECT_EQ(gizmo->redrawCount(), redraws);
}

TEST_F(MapperGizmo, TheSphereIsThreeCirclesWithTheAccentHalfAndNoGrips) {
  const RecordingViewportDraw draw = drawn();
  const std::vector<RecordedPrimitive> shapes = draw.drawn();
  // Four shapes for three circles: the third circle is drawn as two arcs, starting at +Z and -Z,
  // so that one half can take the accent colour.
  ASSERT_EQ(shapes.size(), 4u);
  const NyCmEntityColor yellow = NyGzMaterialMapperImp::kEdgeColor,
                        green = NyGzMaterialMapperImp::kAccentColor;
  EXPECT_EQ(yellow, NyCmEntityColor(255, 255, 0));
  EXPECT_EQ(green, NyCmEntityColor(0, 255, 0));
  EXPECT_EQ(NyGzMaterialMapperImp::kGripNormalColor, NyCmEntityColor(0, 0, 255));
  EXPECT_EQ(NyGzMaterialMapperImp::kGripHotColor, NyCmEntityColor(255, 0, 0));
  EXPECT_EQ(shapes[0].kind, RecordedPrimitive::kCircle);
  EXPECT_TRUE(near(shapes[0].normal, {1, 0, 0}));
  EXPECT_TRUE(near(shapes[1].normal, {0, 0, 1}));
  EXPECT_EQ(shapes[2].kind, RecordedPrimitive::kArc);
  EXPECT_TRUE(near(shapes[2].startVector, {0, 0, 1}));
  EXPECT_TRUE(near(shapes[3].startVector, {0, 0, -1}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shapes[size_t(i)].traits.trueColor, yellow);
  EXPECT_EQ(shapes[3].traits.trueColor, green);
  for (const RecordedPrimitive& shape : shapes) {
    // Marker 0 is the id that hovers nothing in the idZero case, so the circles do not act as
    // handles.
    EXPECT_EQ(shape.traits.marker, 0);
    EXPECT_DOUBLE_EQ(shape.radius, 3);
    EXPECT_TRUE(near(shape.center, {1, 2, 3}));
  }
  EXPECT_FALSE(imp->isGripId(1001));
}

// The size in world units is 25 divided by the pixels per unit: 25 / 50 = 0.5. A scale of 0 would
// mean dividing by zero, so 1 is used instead.
TEST_F(MapperGizmo, GripsAre25PixelsOrOneUnitWithoutAScale) {
  drawn(50);
  EXPECT_DOUBLE_EQ(imp->gripSize(), 0.5);
  drawn(0);
  EXPECT_DOUBLE_EQ(imp->gripSize(), 1.0);
}

// Neighbouring primitives of the same kind are folded into one entry, so the test checks the
// sequence of handles, sphere and handles without depending on how many primitives each part
// takes.
TEST_F(MapperGizmo, TheSubGizmoIsDrawnBeforeAndAfterTheShapeAtItsCentre) {
  imp->setEditMode(1);
  const std::vector<RecordedPrimitive> all = drawn().primitives();
  std::vector<int> order;  // 1: a handle, 2: the sphere
  for (const RecordedPrimitive& p : all) {
    // Push and pop records draw nothing, and counting them would break up the runs.
    if (p.kind == RecordedPrimitive::kPush || p.kind == RecordedPrimitive::kPop) continue;
    const int kind = p.traits.marker >= 1 && p.traits.marker <= 6 ? 1 : 2;
    if (order.empty() || order.back() != kind) order.push_back(kind);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
  // The first record's transform carries the origin to the sphere's centre while the sub-gizmo's
  // own position stays at zero. The sub-gizmo is thus placed by the transform in force, not by
  // being moved.
  EXPECT_TRUE(near(all.front().transform * NyGePoint3d(), {1, 2, 3}));
  EXPECT_TRUE(near(imp->subGizmo()->position(), {}));
}

// Handle 1 keeps the x part of the delta: (1, 2, 3) becomes (2, 2, 3). Handle 3 keeps x and y,
// giving (2, 2.5, 3); x is 2 and not 3 because the first drag was never committed and the second
// starts from the saved origin again. A zero delta therefore puts the shape back on the saved
// origin.
TEST_F(MapperGizmo, MoveHandlesKeepTheirAxisOrPlaneAndTheBasePointMovesNothing) {
  drag(1, 1, {1, 0.5, 0.25});
  EXPECT_TRUE(near(centre(), {2, 2, 3}));
  drag(1, 3, {1, 0.5, 0.25});
  EXPECT_TRUE(near(centre(), {2, 2.5, 3}));
  drag(1, 4, {0, 0, 0});
  EXPECT_TRUE(near(centre(), imp->saved().origin));
}

// Handle 5 moves in the XZ plane: a view across it projects the delta along the view, one that lies
// in it (from above) square to the plane.
TEST_F(MapperGizmo, AMoveIsProjectedAlongTheViewUnlessTheViewLiesInThePlane) {
  // From above, the view direction lies in the XZ plane and cannot be used to reach it, so the
  // delta just loses its y part: (1, 0, 0.25) added to (1, 2, 3) gives (2, 2, 3.25).
  drag(1, 5, {1, 0.5, 0.25});
  EXPECT_TRUE(near(centre(), {2, 2, 3.25})) << centre().x << " " << centre().y << " " << centre().z;
  const double r = std::sqrt(0.5);
  RecordingViewport oblique(10);
  // Tilts the view 45 degrees, so that it looks along (0, r, r). Removing the delta's y of 0.5
  // along that direction takes 0.5 from z as well: (1, 0.5, 0.25) becomes (1, 0, -0.25).
  oblique.setEyeToWorld(NyGeMatrix3d::alignCoordSys({}, {1, 0, 0}, {0, r, -r}, {0, r, r}));
  RecordingViewportDraw draw(oblique);
  gizmo->viewportDraw(&draw);
  imp->setHotId(5);
  imp->setState(&GzMatGizmoHotState::instance());
  // Makes the dragged position the saved one, so the next input point is measured from where the
  // sphere now stands.
  imp->commitShape();
  const NyGePoint3d from = imp->saved().origin;
  gizmo->inputPointFilter({true, from + NyGeVector3d(1, 0.5, 0.25)});
  EXPECT_TRUE(near(centre(), from + NyGeVector3d(1, 0, -0.25)));
}

// The start is where a mapper puts the sphere's centre, the move is the drag applied to it, and
// the end is the centre after the clamp.
struct ClampCase {
  const char* label;
  NyGePoint3d start;
  long handle;
  NyGeVector3d move;
  NyGePoint3d end;
};

class MoveClamp : public MapperGizmo, public testing::WithParamInterface<ClampCase> {};

// Past the maximum, the centre at 101 comes back to 2 + 3 = 5; below the minimum it comes back to
// 0 - 3 = -3. A centre at 4 still reaches x = 1, inside the objects, and stays. From 20, a move to
// 15 is left alone although the sphere is still clear, because it heads for the objects, while a
// move to 25 is brought back to 5.
TEST_P(MoveClamp, AShapeClearOfTheObjectsComesBackToTouchThem) {
  // A mapper's sphere stands at the matrix's origin, so a plain translation puts the centre at the
  // start point, even one outside the objects.
  const NyGeMatrix3d at = NyGeMatrix3d::translation(GetParam().start - NyGePoint3d::kOrigin());
  InitMapperGizmoFromMatrix(gizmo, &at, kObjectsFrame);
  // In the two-axis case the sphere arrives at (101, 102, 3). Touching in y needs 4 + 3 = 7, which
  // is 95 back, and x goes back by the same 95 to 6 instead of stopping at its own limit of 5. The
  // drag thus keeps its direction, with y deciding how far it goes.
  drag(1, GetParam().handle, GetParam().move);
  EXPECT_TRUE(near(centre(), GetParam().end)) << centre().x << " " << centre().y << " " << centre().z;
}

// The objects span 0..2, 0..4, 0..6; the sphere has radius 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveClamp,
    testing::Values(ClampCase{"farPastTheMaximum", {1, 2, 3}, 1, {100, 0, 0}, {5, 2, 3}},
                    ClampCase{"farBelowTheMinimum", {1, 2, 3}, 1, {-100, 0, 0}, {-3, 2, 3}},
                    ClampCase{"insideStaysFree", {1, 2, 3}, 1, {3, 0, 0}, {4, 2, 3}},
                    ClampCase{"outsideMovingTowards", {20, 2, 3}, 1, {-5, 0, 0}, {15, 2, 3}},
                    ClampCase{"outsideMovingAway", {20, 2, 3}, 1, {5, 0, 0}, {5, 2, 3}},
                    ClampCase{"outsideOnTwoAxesTheLastDecides", {1, 2, 3}, 3, {100, 100, 0}, {6, 7, 3}}),
    [](const auto& info) { return std::string(info.param.label); });

// The pointer ends one unit along +Y from the centre, so the X axis turns 90 degrees about Z to
// point at it; the Z axis and the centre stay.
TEST_F(MapperGizmo, RotateTurnsAboutTheHandlesAxisAndOtherHandlesTurnNothing) {
  drag(2, 4, {0, 1, 0});
  EXPECT_TRUE(near(imp->current().xAxis, {0, 1, 0}));
  EXPECT_TRUE(near(imp->current().zAxis, {0, 0, 1}));
  EXPECT_TRUE(near(centre(), {1, 2, 3}));
  // The turn by handle 4 was not committed, so the saved X axis is still the unturned one, and
  // these handles must show exactly that.
  for (long handle : {3L, 5L, 6L}) {
    drag(2, handle, {0, 1, 0});
    EXPECT_TRUE(near(imp->current().xAxis, imp->saved().xAxis)) << handle;
  }
}

// Each point lacks one of the two conditions: the first has the button down but the state is a
// hover, the second is in a hot state with the button up. Both are still counted, so the filter
// did receive them.
TEST_F(MapperGizmo, InputPointsDragOnlyWhileTheButtonIsDownInAHotState) {
  imp->setEditMode(1);
  drawn();
  imp->setHotId(1);
  imp->setState(&GzMatGizmoHoverState::instance());
  gizmo->inputPointFilter({true, {50, 2, 3}});
  imp->setState(&GzMatGizmoHotState::instance());
  gizmo->inputPointFilter({false, {50, 2, 3}});
  EXPECT_TRUE(near(centre(), {1, 2, 3}));
  EXPECT_EQ(gizmo->inputPointCount(), 2);
}

// Asking for the mode already set succeeds and keeps the same sub-gizmo object, so pointers to it
// stay valid. An unknown mode is refused and leaves the current mode in place.
TEST_F(MapperGizmo, TheEditModeMakesItsSubGizmoOnceAndRefusesOtherModes) {
  EXPECT_TRUE(imp->setEditMode(1));
  NyGzGizmo* move = imp->subGizmo();
  EXPECT_NE(NyGzMove::cast(move), nullptr);
  EXPECT_TRUE(imp->setEditMode(1));
  EXPECT_EQ(imp->subGizmo(), move);
  EXPECT_TRUE(imp->setEditMode(2));
  EXPECT_NE(NyGzRotate::cast(imp->subGizmo()), nullptr);
  EXPECT_FALSE(imp->setEditMode(7));
  EXPECT_EQ(imp->editMode(), 2u);
}

// After the drag the current centre is (3, 2, 3) and the saved one still (1, 2, 3). Deactivating
// must leave the hot state through its commit, or the dragged position would be lost.
TEST_F(MapperGizmo, DeactivatingEndsADragWithItsCommitAndDropsTheSubGizmo) {
  drag(1, 1, {2, 0, 0});
  EXPECT_FALSE(near(imp->saved().origin, centre()));
  EXPECT_EQ(gizmo->deactivate(), 0);
  EXPECT_EQ(imp->state(), initial());
  EXPECT_TRUE(near(imp->saved().origin, {3, 2, 3}));
  EXPECT_EQ(imp->editMode(), 0u);
  EXPECT_EQ(imp->subGizmo(), nullptr);
}

TEST_F(MapperGizmo, EveryStepWritesTheSphereMapperAndResetShapeGoesBackToTheFit) {
  auto* solid = new NyDb3dSolid();
  solid->createBox(2, 4, 6);
  const NyDbObjectId box = Korb::Examples::appendToModelSpace(*session.document()->database(), solid);
  ads_name target = {Korb::holdSelectionSet({{box, {}}}), 0};
  imp->setLiveApplyTarget(target);
  // The drag ends without a commit, so a mapper found on the box was written by the input point
  // itself.
  drag(1, 1, {2, 0, 0});
  NyGiMapper written;
  NyDbObjectPointer<NyDbEntity>(box, NyDb::kForRead)->materialMapper(written);
  EXPECT_EQ(written.projection(), NyGiMapper::kSphere);
  EXPECT_TRUE(written.transform().isEqualTo(imp->shapeTransform()));
  EXPECT_EQ(written.autoTransform(), 0);
  // Resetting the shape takes the edit mode from this global, so it is set to 2 to tell it from
  // the mode 1 of the drag. It goes back to 1 below because other tests share it.
  gizmoEditMode = 2;
  gizmo->resetShape();
  EXPECT_TRUE(near(centre(), {1, 2, 3}));
  EXPECT_TRUE(near(imp->saved().origin, {1, 2, 3}));
  EXPECT_EQ(imp->state(), initial());
  EXPECT_EQ(imp->editMode(), 2u);
  gizmoEditMode = 1;
  nyedSSFree(target);
}

TEST_F(MapperGizmo, EachMappingTypeWritesItsProjection) {
  auto* solid = new NyDb3dSolid();
  solid->createBox(1, 1, 1);
  const NyDbObjectId box = Korb::Examples::appendToModelSpace(*session.document()->database(), solid);
  ads_name target = {Korb::holdSelectionSet({{box, {}}}), 0};
  // Indexed by mapping type. The two numberings part at the end: type 3 writes projection 4 and
  // type 4 writes 3, while types 0 and 5 both write 0.
  const int projections[] = {0, 1, 2, 4, 3, 0};
  for (int type = 0; type <= 5; ++type) {
    ASSERT_EQ(ApplyMappingOfType(target, type, NyGeMatrix3d::translation({1, 0, 0})), Korb::eOk);
    NyGiMapper written;
    NyDbObjectPointer<NyDbEntity>(box, NyDb::kForRead)->materialMapper(written);
    EXPECT_EQ(written.projection(), projections[type]) << type;
    EXPECT_EQ(written.uTiling(), NyGiMapper::kInheritTiling);
  }
  nyedSSFree(target);
}

}  // namespace

namespace {

// A sphere with one grip, as the shapes with grips draw theirs.
class GrippedSphere : public NyGzSphericalImp {
 public:
  // The null argument leaves the implementation without a gizmo, which is enough for drawing and
  // for setting states.
  GrippedSphere() : NyGzSphericalImp(nullptr) {}
  bool isGripId(long id) const override { return id == 1001 || id == 1002; }
  // The triangle lies in the XY plane with its base along X, which gives the corner positions that
  // the test below measures.
  Korb::ErrorStatus drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id) override {
    return drawGripTriangle(draw, point, id, NyGeVector3d::kXAxis(), NyGeVector3d::kYAxis());
  }
};

// The grip drawn is 1001 throughout, so a hotId of 1002 stands for another grip being the hot one.
struct GripCase {
  const char* label;
  GzMatState* (*state)();
  long hotId;
  NyCmEntityColor colour;
  bool outlined;
};

class GripTriangles : public testing::TestWithParam<GripCase> {};

TEST_P(GripTriangles, TakeTheColourOfTheirStateAndAnOutlineUnlessHot) {
  Korb::Testkit::HostSession session;
  GrippedSphere imp;
  imp.setState(GetParam().state());
  imp.setHotId(GetParam().hotId);
  RecordingViewportDraw draw{RecordingViewport(50)};
  // Drawing the shape stores the grip size for this view, 25 / 50 = 0.5, which drawGrip then uses.
  // The recording is cleared so that the sphere's own circles do not count.
  imp.draw(&draw);  // the grip size: half a unit
  draw.clear();
  ASSERT_EQ(imp.drawGrip(&draw, {0, 0, 0}, 1001), Korb::eOk);
  const std::vector<RecordedPrimitive> drawn = draw.drawn();
  ASSERT_EQ(drawn.size(), GetParam().outlined ? 2u : 1u);
  EXPECT_EQ(drawn[0].kind, RecordedPrimitive::kPolygon);
  EXPECT_EQ(drawn[0].traits.marker, 1001);
  EXPECT_EQ(drawn[0].traits.fill, kNyGiFillAlways);
  EXPECT_EQ(drawn[0].traits.trueColor, GetParam().colour);
  EXPECT_NEAR(drawn[0].points[1].x - drawn[0].points[0].x, 0.5, 1e-12);
  // The triangle is equilateral: base 0.5 and height 0.5 times half the root of 3, about 0.433.
  // The root is taken in float like the value it must match; a double root would differ by more
  // than the 1e-12 allowed.
  EXPECT_NEAR(drawn[0].points[2].y, 0.5 * double(std::sqrt(3.0f) / 2.0f), 1e-12);
  if (GetParam().outlined) {
    // The outline carries marker -1 instead of the grip's id.
    EXPECT_EQ(drawn[1].traits.marker, -1);
    EXPECT_EQ(drawn[1].traits.colorIndex, 251);
    EXPECT_EQ(drawn[1].points.size(), 4u);
  }
  // Filling is switched off again after the triangle, so shapes drawn later with the same traits
  // are not filled by accident.
  EXPECT_EQ(draw.traits().fill, kNyGiFillNever);
  EXPECT_EQ(imp.drawGrip(nullptr, {}, 1001), Korb::eInvalidInput);
  // An id that isGripId does not accept is refused, just as a null draw is.
  EXPECT_EQ(imp.drawGrip(&draw, {}, 1003), Korb::eInvalidInput);
}

// The colour depends on the id and the state together, the outline on the id alone. In the third
// case the id matches but the state belongs to the gizmo's handles, so the grip keeps its normal
// colour and still gets no outline.
INSTANTIATE_TEST_SUITE_P(
    Cases, GripTriangles,
    testing::Values(GripCase{"hot", gripHot, 1001, NyGzMaterialMapperImp::kGripHotColor, false},
                    GripCase{"hovered", gripHover, 1001, NyGzMaterialMapperImp::kGripHoverColor, false},
                    GripCase{"hotInAHoverOfTheGizmo", gizmoHover, 1001,
                             NyGzMaterialMapperImp::kGripNormalColor, false},
                    GripCase{"another", gripHot, 1002, NyGzMaterialMapperImp::kGripNormalColor, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The plain sphere accepts no grip id, so the call fails before anything reaches the recording.
TEST(GripTrianglesSphere, TheSphereHasNoGripToDraw) {
  Korb::Testkit::HostSession session;
  NyGzSphericalImp imp(nullptr);
  RecordingViewportDraw draw;
  EXPECT_EQ(imp.drawGrip(&draw, {}, 1001), Korb::eInvalidInput);
  EXPECT_TRUE(draw.drawn().empty());
}

}  // namespace
