// Frames for the mapper gizmos: flat frames completed and centred per projection, their axes put
// in the order of the world axes (right-handed still), frames widened over several objects, and the
// frames of single faces.
#include "materials/mapper/mapping_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"

namespace {

// A box as one corner and three edge vectors, whose lengths are the box's sizes. A zero vector
// marks a direction in which the box is flat.
struct Frame {
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
};

Frame frameOf(const NyGeMatrix3d& m) {
  Frame f;
  m.getCoordSystem(f.origin, f.x, f.y, f.z);
  return f;
}

NyGeMatrix3d matrixOf(const Frame& f) {
  return NyGeMatrix3d::alignCoordSys(f.origin, f.x, f.y, f.z);
}

bool near(const NyGeVector3d& a, const NyGeVector3d& b) {
  return (a - b).length() < 1e-9;
}
bool near(const NyGePoint3d& a, const NyGePoint3d& b) {
  return a.distanceTo(b) < 1e-9;
}

// The three low bits of c choose which edges to add to the origin: c = 5, binary 101, is the
// corner at x plus z. Taking all eight corners keeps the box right for turned or reversed edges.
NyDbExtents boxOf(const Frame& f) {
  NyDbExtents box;
  for (int c = 0; c < 8; ++c) {
    box.addPoint(f.origin + f.x * double(c & 1) + f.y * double((c >> 1) & 1) + f.z * double((c >> 2) & 1));
  }
  return box;
}

struct NormalizeCase {
  const char* label;
  Frame in;
  int projection;
  Frame out;
};

class NormalizeMapperFrame : public testing::TestWithParam<NormalizeCase> {};

// The determinant is checked besides the axes because a negative one would mean a left-handed
// frame.
TEST_P(NormalizeMapperFrame, CompletesCentresAndOrdersTheAxes) {
  NyGeMatrix3d m = matrixOf(GetParam().in);
  ASSERT_EQ(normalizeMapperFrame(m, GetParam().projection), Korb::eOk);
  const Frame got = frameOf(m), want = GetParam().out;
  EXPECT_TRUE(near(got.origin, want.origin)) << got.origin.x << " " << got.origin.y << " " << got.origin.z;
  EXPECT_TRUE(near(got.x, want.x)) << got.x.x << " " << got.x.y << " " << got.x.z;
  EXPECT_TRUE(near(got.y, want.y)) << got.y.x << " " << got.y.y << " " << got.y.z;
  EXPECT_TRUE(near(got.z, want.z)) << got.z.x << " " << got.z.y << " " << got.z.z;
  EXPECT_GT(m.det(), 0);
}

// Three different non-zero coordinates, so a shift along one axis cannot be mistaken for a shift
// along another.
const NyGePoint3d o(1, 2, 3);

// The middle length is that of the three sorted sizes: 4, 2 and 0 give 2, and 4, 0 and 3 give 3.
// With a single edge left, its length serves for both missing ones. Centring moves the origin back
// by half the new edge, so flatBox goes from z = 3 to 2. In leftHanded, swapping X and Y flips the
// handedness, so Z is reversed and the origin drops by its length of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeMapperFrame,
    testing::Values(
        // A flat 4 x 2 frame gets the middle length across; only non-planar mappings are centred.
        NormalizeCase{"flatPlanar", {o, {4, 0, 0}, {0, 2, 0}, {}}, 1, {o, {4, 0, 0}, {0, 2, 0}, {0, 0, 2}}},
        NormalizeCase{
            "flatBox", {o, {4, 0, 0}, {0, 2, 0}, {}}, 2, {{1, 2, 2}, {4, 0, 0}, {0, 2, 0}, {0, 0, 2}}},
        NormalizeCase{"point", {o, {}, {}, {}}, 1, {o, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        NormalizeCase{"pointSphere", {o, {}, {}, {}}, 4, {{0.5, 1.5, 2.5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        // Whichever axis is the flat one is rebuilt from the other two, which stay.
        NormalizeCase{"zeroX", {o, {}, {0, 2, 0}, {0, 0, 3}}, 1, {o, {2, 0, 0}, {0, 2, 0}, {0, 0, 3}}},
        NormalizeCase{"zeroY", {o, {4, 0, 0}, {}, {0, 0, 3}}, 1, {o, {4, 0, 0}, {0, 3, 0}, {0, 0, 3}}},
        NormalizeCase{"lineAlongZ", {o, {}, {}, {0, 0, 2}}, 1, {o, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}},
        // Sizes 1, 2, 3 along world X, Y, Z keep their order; a box turned so that its longest edge
        // lies along X gets that edge first.
        NormalizeCase{
            "worldOrder", {o, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, 2, {o, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}}},
        NormalizeCase{
            "turnedLongest", {o, {0, 0, 1}, {3, 0, 0}, {0, 2, 0}}, 3, {o, {3, 0, 0}, {0, 2, 0}, {0, 0, 1}}},
        // An odd order would mirror the textures: the third axis turns round and the origin moves
        // to the far side, so the box stays where it was.
        NormalizeCase{"leftHanded",
                      {o, {0, 2, 0}, {3, 0, 0}, {0, 0, -1}},
                      2,
                      {{1, 2, 2}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Uses the leftHanded frame from the table above. Both the input and the result must span (1, 2,
// 2) to (4, 4, 3), whatever the order and direction of the edges.
TEST(NormalizeMapperFrameBox, TheReorderedBoxCoversTheSameSpace) {
  const Frame in{o, {0, 2, 0}, {3, 0, 0}, {0, 0, -1}};
  NyGeMatrix3d m = matrixOf(in);
  ASSERT_EQ(normalizeMapperFrame(m, 2), Korb::eOk);
  const NyDbExtents before = boxOf(in), after = boxOf(frameOf(m));
  EXPECT_TRUE(near(before.minPoint(), after.minPoint()));
  EXPECT_TRUE(near(before.maxPoint(), after.maxPoint()));
}

// Parallel X and Y edges leave no direction from which to rebuild the flat Z, and a NaN spoils the
// determinant. Both are refused with eMismatch and the caller's matrix is left as it was.
TEST(NormalizeMapperFrameBox, AFrameThatStaysSingularIsRefusedAndKept) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Frame& in : {Frame{o, {1, 0, 0}, {2, 0, 0}, {}}, Frame{o, {nan, 0, 0}, {0, 1, 0}, {0, 0, 1}}}) {
    NyGeMatrix3d m = matrixOf(in);
    const NyGeMatrix3d kept = m;
    EXPECT_EQ(normalizeMapperFrame(m, 2), Korb::eMismatch);
    // NaN compares unequal even to itself, so for the second frame the kept matrix is recognised
    // by its first element still being NaN.
    EXPECT_TRUE(kept.isEqualTo(m) || std::isnan(m(0, 0)));
  }
}

// The winner is returned as it was passed in, neither reversed nor scaled: (0, 1, 0.1) picks b
// although b points the other way. Length does not count either, since (1, 1, 0) goes to a as a
// tie even though b is twice as long.
TEST(MostAlignedAxis, TheClosestDirectionEitherWayWinsAndTiesGoToTheEarlier) {
  const NyGeVector3d a(1, 0, 0), b(0, -2, 0), c(0, 0, 1);
  EXPECT_EQ(mostAlignedAxis({0, 1, 0.1}, a, b, c), b);
  EXPECT_EQ(mostAlignedAxis({1, 1, 0}, a, b, c), a);
  EXPECT_EQ(mostAlignedAxis({0, 1, 1}, a, b, c), b);
  EXPECT_EQ(mostAlignedAxis({1, 1, 1}, a, b, c), a);
}

// The boxes span x from -1 to 1 and from 9 to 11, so the widened frame runs from -1 to 11 and
// includes the gap between them.
TEST(AccumulateEntityFrame, TheFirstObjectSetsTheFrameAndTheNextWidensIt) {
  NyDb3dSolid first, second;
  first.createBox(2, 2, 2);
  second.createBox(2, 2, 2);
  second.transformBy(NyGeMatrix3d::translation({10, 0, 0}));
  MappingFrame frame;
  ASSERT_EQ(accumulateEntityFrame(frame, &first), Korb::eOk);
  EXPECT_TRUE(frame.valid);
  ASSERT_EQ(accumulateEntityFrame(frame, &second), Korb::eOk);
  const NyDbExtents box = boxOf(frameOf(frame.frame));
  EXPECT_TRUE(near(box.minPoint(), {-1, -1, -1}));
  EXPECT_TRUE(near(box.maxPoint(), {11, 1, 1}));
  EXPECT_EQ(accumulateEntityFrame(frame, nullptr), Korb::eInvalidInput);
}

// Turned 45 degrees, the 4 x 1 x 1 box reaches about 1.77 either way in y, beyond the first box's
// 1. The checks are one-sided because the frame may be larger than the objects, but must not cut
// them.
TEST(AccumulateEntityFrame, AWideningTurnedObjectIsHeldByTheWholeBox) {
  NyDb3dSolid first, turned;
  first.createBox(2, 2, 2);
  turned.createBox(4, 1, 1);
  const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
  turned.transformBy(NyGeMatrix3d::alignCoordSys({6, 0, 0}, {c, s, 0}, {-s, c, 0}, {0, 0, 1}));
  MappingFrame frame;
  accumulateEntityFrame(frame, &first);
  ASSERT_EQ(accumulateEntityFrame(frame, &turned), Korb::eOk);
  NyDbExtents turnedBox;
  turned.getGeomExtents(turnedBox);
  const NyDbExtents box = boxOf(frameOf(frame.frame));
  EXPECT_LE(box.minPoint().y, turnedBox.minPoint().y + 1e-9);
  EXPECT_GE(box.maxPoint().y, turnedBox.maxPoint().y - 1e-9);
  EXPECT_GE(box.maxPoint().x, turnedBox.maxPoint().x - 1e-9);
}

// This face is the 2 x 4 one at z = 3, so the edge lengths multiply to 8 and the third axis is
// practically zero: a flat frame. Index 9 is refused because a box has six faces.
TEST(FaceFrames, ASolidFaceGetsTheFrameOfItsRegion) {
  NyDb3dSolid box;
  box.createBox(2, 4, 6);
  MappingFrame frame;
  ASSERT_EQ(accumulateFaceFrame(frame, &box, {NyDb::kFaceSubentType, 2}), Korb::eOk);
  const Frame f = frameOf(frame.frame);
  EXPECT_NEAR(f.origin.z, 3, 1e-9);
  EXPECT_NEAR(f.x.length() * f.y.length(), 8, 1e-9);
  EXPECT_LT(f.z.length(), 1e-6);
  EXPECT_EQ(accumulateFaceFrame(frame, &box, {NyDb::kFaceSubentType, 9}), Korb::eInvalidInput);
}

// Face indices count from 1, so the 3 x 2 rectangle is face 1. Its third axis is a unit normal,
// not a zero vector as for a solid's face. Face 2 has its three corners on one line and spans no
// plane.
TEST(FaceFrames, AMeshFaceFrameSpansTheFaceInItsPlaneAndADegenerateOneLeavesTheFrame) {
  NyDbSubDMesh mesh;
  ASSERT_EQ(mesh.setMesh({{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}, {1, 0, 0}, {2, 0, 0}},
                         {{0, 1, 2, 3}, {0, 4, 5}}),
            Korb::eOk);
  MappingFrame frame;
  ASSERT_EQ(meshFaceFrame(frame, &mesh, {NyDb::kFaceSubentType, 1}), Korb::eOk);
  ASSERT_TRUE(frame.valid);
  const Frame f = frameOf(frame.frame);
  EXPECT_NEAR(f.x.length() * f.y.length(), 6, 1e-9);
  EXPECT_TRUE(near(f.z, {0, -1, 0}));
  EXPECT_NEAR(f.origin.y, 0, 1e-9);
  MappingFrame untouched;
  // A degenerate face still returns eOk, so a caller has to look at the valid flag, not at the
  // status, to know whether there is a frame.
  EXPECT_EQ(meshFaceFrame(untouched, &mesh, {NyDb::kFaceSubentType, 2}), Korb::eOk);
  EXPECT_FALSE(untouched.valid);
  EXPECT_EQ(meshFaceFrame(untouched, &mesh, {NyDb::kEdgeSubentType, 1}), Korb::eInvalidInput);
}

}  // namespace
