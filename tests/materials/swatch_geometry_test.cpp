// The swatch entity: its extents by kind and under a transform, the order transforms compose in,
// and its palette protocol.
#include "materials/swatch_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/gs/recording_world_draw.h"

namespace {

// The tolerance is absolute and far below the sizes used here, so it forgives only rounding from
// factors such as 0.54 and from cos and sin.
void expectPoint(const NyGePoint3d& actual, const NyGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// Only four elements are set, so this relies on a new NyGeMatrix3d being the identity; otherwise z
// would be lost and the box turned below would not keep its 0.54 in z. A positive angle turns x
// towards y.
NyGeMatrix3d rotationAboutZ(double angle) {
  NyGeMatrix3d m;
  m(0, 0) = std::cos(angle);
  m(0, 1) = -std::sin(angle);
  m(1, 0) = std::sin(angle);
  m(1, 1) = std::cos(angle);
  return m;
}

// The three sizes mean different things to different kinds, and low and high are the corners
// expected with no transform applied.
struct ExtentsCase {
  const char* name;
  std::uint32_t kind;
  double sizes[3];
  NyGePoint3d low;
  NyGePoint3d high;
};

class SwatchExtents : public testing::TestWithParam<ExtentsCase> {};

// The swatch has no transform, so the box comes from kind and sizes alone. An unknown kind still
// answers eOk, with both corners at the origin.
TEST_P(SwatchExtents, EachKindHasItsOwnBox) {
  const ExtentsCase& c = GetParam();
  CNyDbMtlSwatchGeometry swatch;
  swatch.setKind(c.kind);
  swatch.setSizes(c.sizes[0], c.sizes[1], c.sizes[2]);
  NyDbExtents extents;
  ASSERT_EQ(swatch.getGeomExtents(extents), Korb::eOk);
  expectPoint(extents.minPoint(), c.low);
  expectPoint(extents.maxPoint(), c.high);
}

// A box reaches 0.54 of each size either way, so size 2 gives 1.08. A sphere reaches 0.708 of its
// first size, 1.416 for 2. A cylinder takes the first size as radius and the third as height,
// standing on z = 0. A plane runs from 0.019 to 0.982 of its first two sizes: 1.9 to 98.2 for 100.
// The 9s sit in sizes the kind does not use, so reading one would miss the expected corners.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SwatchExtents,
    testing::Values(ExtentsCase{"Box", 1, {1, 2, 3}, {-0.54, -1.08, -1.62}, {0.54, 1.08, 1.62}},
                    ExtentsCase{"Sphere", 2, {2, 9, 9}, {-1.416, -1.416, -1.416}, {1.416, 1.416, 1.416}},
                    ExtentsCase{"Cylinder", 3, {2, 9, 5}, {-2, -2, 0}, {2, 2, 5}},
                    ExtentsCase{"Plane", 4, {100, 50, 9}, {1.9, 0.95, 0}, {98.2, 49.1, 0}},
                    ExtentsCase{"UnknownKind", 7, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}}),
    [](const testing::TestParamInfo<ExtentsCase>& info) { return info.param.name; });

// Zero sizes are valid input: the extents shrink to a point and the status is still eOk, not an
// error for empty extents.
TEST(SwatchGeometry, ANewSwatchIsASphereOfNoSizeAtTheOrigin) {
  CNyDbMtlSwatchGeometry swatch;
  EXPECT_EQ(swatch.kind(), CNyDbMtlSwatchGeometry::kSphere);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(swatch.size(i), 0);
  NyDbExtents extents;
  ASSERT_EQ(swatch.getGeomExtents(extents), Korb::eOk);
  expectPoint(extents.minPoint(), {0, 0, 0});
  expectPoint(extents.maxPoint(), {0, 0, 0});
}

TEST(SwatchGeometry, TheGivenTransformAppliesAfterTheStoredOne) {
  // Stored: scale by 2. Given: move by (1, 0, 0). Given after stored puts the unit box's centre at
  // (1, 0, 0) and its width at 2 * 1.08; the other order would put the centre at (2, 0, 0).
  CNyDbMtlSwatchGeometry swatch;
  swatch.setKind(CNyDbMtlSwatchGeometry::kBox);
  swatch.setSizes(1, 1, 1);
  ASSERT_EQ(swatch.transformBy(NyGeMatrix3d::scaling(2)), Korb::eOk);
  ASSERT_EQ(swatch.transformBy(NyGeMatrix3d::translation({1, 0, 0})), Korb::eOk);
  NyDbExtents extents;
  swatch.getGeomExtents(extents);
  // The stored scaling turns the half width 0.54 into 1.08, and the move then shifts x alone,
  // giving -0.08 to 2.08. In the other order x would run from 0.92 to 3.08.
  expectPoint(extents.minPoint(), {1 - 1.08, -1.08, -1.08});
  expectPoint(extents.maxPoint(), {1 + 1.08, 1.08, 1.08});
}

// Radius 2 spans x from -2 to 2, and two moves of 1 take it to 0 to 4. If the second transform
// replaced the first, x would run from -1 to 3.
TEST(SwatchGeometry, TwoMovesAddUp) {
  CNyDbMtlSwatchGeometry swatch;
  swatch.setKind(CNyDbMtlSwatchGeometry::kCylinder);
  swatch.setSizes(2, 0, 5);
  swatch.transformBy(NyGeMatrix3d::translation({1, 0, 0}));
  swatch.transformBy(NyGeMatrix3d::translation({1, 0, 0}));
  NyDbExtents extents;
  swatch.getGeomExtents(extents);
  expectPoint(extents.minPoint(), {0, -2, 0});
  expectPoint(extents.maxPoint(), {4, 2, 5});
}

TEST(SwatchGeometry, ARotatedSwatchStaysInsideItsExtents) {
  // A box of 2 by 1 by 1 turned by 45 degrees: its far corners reach out to the corners' radius,
  // beyond what two transformed corners alone would span.
  CNyDbMtlSwatchGeometry swatch;
  swatch.setKind(CNyDbMtlSwatchGeometry::kBox);
  swatch.setSizes(2, 1, 1);
  swatch.transformBy(rotationAboutZ(std::numbers::pi / 4));
  NyDbExtents extents;
  swatch.getGeomExtents(extents);
  // The half sizes are 1.08 and 0.54. Turned by 45 degrees, corner (1.08, 0.54) gets y = 1.62 /
  // sqrt(2), about 1.146, but x of only about 0.382; the large x comes from corner (1.08, -0.54).
  // All the corners therefore have to be transformed, not just the lowest and highest.
  const double reach = (1.08 + 0.54) / std::sqrt(2.0);
  expectPoint(extents.minPoint(), {-reach, -reach, -0.54});
  expectPoint(extents.maxPoint(), {reach, reach, 0.54});
}

using Korb::Gs::RecordedWorldCall;

// A swatch of the kind with geometry of the layout the host fills in.
void fill(CNyDbMtlSwatchGeometry& swatch, std::uint32_t kind) {
  // The kind only selects what is drawn; the buffers of all four shapes are filled whatever it is,
  // so a swatch that drew the wrong one would show up in the recorded calls.
  swatch.setKind(kind);
  // Each point's x is its own index, which lets a test tell from a recorded point where in the
  // array a call began.
  const auto points = [](int count) {
    auto array = std::make_unique<NyGePoint3d[]>(std::size_t(count));
    for (int i = 0; i < count; ++i) array[std::size_t(i)] = {double(i), double(i % 2), 0};
    return array;
  };
  swatch.setBox(8, points(8), std::make_unique<std::int32_t[]>(30));
  // Four rows by three columns with one point at each pole make (4 - 2) * 3 + 2 = 8 points, and
  // there is one normal for each of them.
  swatch.setSphere(4, 3, points(8), std::make_unique<NyGeVector3d[]>(8), 20,
                   std::make_unique<std::int32_t[]>(20));
  // Four columns need eight points: 0 to 3 are the bottom ring and 4 to 7 the top one.
  swatch.setCylinder(4, points(8));
  swatch.setPlane(points(4));
}

struct DrawCase {
  const char* name;
  std::uint32_t kind;
  std::vector<RecordedWorldCall::Kind> calls;  // between the push and the pop
};

// The parameterised tests run under the name Kinds/SwatchDraw, so the plain TEST further down can
// use the same suite name without clashing with this fixture.
class SwatchDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(SwatchDraw, EachKindDrawsItsShapeUnderItsTransformWithItsMaterialAndMapper) {
  const DrawCase& c = GetParam();
  CNyDbMtlSwatchGeometry swatch;
  fill(swatch, c.kind);
  swatch.transformBy(NyGeMatrix3d::translation({5, 0, 0}));
  Korb::Gs::RecordingWorldDraw draw;
  EXPECT_TRUE(swatch.worldDraw(&draw));
  const auto& calls = draw.calls();
  // This has to stop the test on a mismatch, because the loop below indexes calls[i + 1] without a
  // further check.
  ASSERT_EQ(calls.size(), c.calls.size() + 2);
  EXPECT_EQ(calls.front().kind, RecordedWorldCall::kPush);
  // The move sits in the fourth column of the matrix, so element (0, 3) is its x.
  EXPECT_DOUBLE_EQ(calls.front().transform(0, 3), 5);
  EXPECT_EQ(calls.back().kind, RecordedWorldCall::kPop);
  // Depth 0 at the end shows that each push was matched by a pop; a transform left behind would
  // move whatever is drawn next.
  EXPECT_EQ(draw.depth(), 0);
  // Addresses are compared, so the swatch has to hand over its own mapper and not a temporary
  // copy.
  EXPECT_EQ(draw.mapper(), &swatch.mapper());
  for (std::size_t i = 0; i < c.calls.size(); ++i) {
    const RecordedWorldCall& call = calls[i + 1];
    EXPECT_EQ(call.kind, c.calls[i]) << i;
    EXPECT_EQ(call.depth, 1);
    EXPECT_EQ(call.material, swatch.materialId());
    EXPECT_TRUE(call.mapper);
    // Only shells and meshes are asked to generate normals; the cylinder's polygons are left out
    // of this check.
    if (call.kind == RecordedWorldCall::kShell || call.kind == RecordedWorldCall::kMesh) {
      EXPECT_TRUE(call.generateNormals);
    }
  }
}

// The cylinder takes three calls in a fixed order: bottom ring, wall, top ring. An unknown kind
// draws no shape, yet worldDraw still returns true and still records its push and pop.
INSTANTIATE_TEST_SUITE_P(Kinds, SwatchDraw,
                         testing::Values(DrawCase{"Box", 1, {RecordedWorldCall::kShell}},
                                         DrawCase{"Sphere", 2, {RecordedWorldCall::kShell}},
                                         DrawCase{"Cylinder",
                                                  3,
                                                  {RecordedWorldCall::kPolygon, RecordedWorldCall::kMesh,
                                                   RecordedWorldCall::kPolygon}},
                                         DrawCase{"Plane", 4, {RecordedWorldCall::kMesh}},
                                         DrawCase{"UnknownKind", 9, {}}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// One swatch is filled again for each kind, but each drawing gets a new recorder, so call 0 is the
// push and call 1 the first shape every time.
TEST(SwatchDraw, TheShapesCarryTheirOwnCountsAndData) {
  CNyDbMtlSwatchGeometry swatch;
  Korb::Gs::RecordingWorldDraw box;
  fill(swatch, CNyDbMtlSwatchGeometry::kBox);
  swatch.worldDraw(&box);
  const RecordedWorldCall& shell = box.calls()[1];
  EXPECT_EQ(shell.vertexCount, 8);
  EXPECT_EQ(shell.faceListSize, 30);
  EXPECT_TRUE(shell.edgeData);
  EXPECT_TRUE(shell.faceData);
  EXPECT_FALSE(shell.vertexNormals);

  Korb::Gs::RecordingWorldDraw sphere;
  fill(swatch, CNyDbMtlSwatchGeometry::kSphere);
  swatch.worldDraw(&sphere);
  EXPECT_EQ(sphere.calls()[1].vertexCount, 8);  // (4 rows - 2 poles) x 3 columns + 2 poles
  EXPECT_EQ(sphere.calls()[1].faceListSize, 20);
  EXPECT_TRUE(sphere.calls()[1].vertexNormals);

  Korb::Gs::RecordingWorldDraw cylinder;
  fill(swatch, CNyDbMtlSwatchGeometry::kCylinder);
  swatch.worldDraw(&cylinder);
  const auto& calls = cylinder.calls();
  EXPECT_EQ(calls[1].fill, kNyGiFillAlways);
  EXPECT_EQ(calls[1].points.front().x, 0);  // the bottom ring
  // The wall is a mesh of two rows, one per ring, by four columns, which uses all eight points.
  EXPECT_EQ(calls[2].rows, 2u);
  EXPECT_EQ(calls[2].columns, 4u);
  EXPECT_EQ(calls[3].points.front().x, 4);  // the top ring

  Korb::Gs::RecordingWorldDraw plane;
  fill(swatch, CNyDbMtlSwatchGeometry::kPlane);
  swatch.worldDraw(&plane);
  EXPECT_EQ(plane.calls()[1].rows, 2u);
  EXPECT_EQ(plane.calls()[1].columns, 2u);
}

// Shown and editable are separate answers, so a property can appear in the palette and still be
// read-only.
TEST(SwatchGeometry, ThePaletteShowsTheSwatchsPropertiesButLetsNoneChange) {
  const NyDbMtlSwatchGeometryCustomizationPE pe;
  CNyDbMtlSwatchGeometry swatch;
  EXPECT_TRUE(pe.isPropertyShown(&swatch, L"Material"));
  EXPECT_FALSE(pe.isPropertyEditable(&swatch, L"Material"));
}

}  // namespace
