// Frames fitted to objects: solids along their principal axes and centred on their centroid,
// regions in their plane, surfaces of one region, sub-D meshes by their bound block, and what has
// no fitting.
#include "materials/fitted_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/tools/courtyard_drawing.h"
#include "hostapi/db/line.h"
#include "hostapi/db/region.h"
#include "hostapi/db/surface.h"

namespace {

// Checks the frames that fitCoordSystemToEntity gives to solids, regions, surfaces and sub-D
// meshes, and the statuses for objects it cannot fit. A frame is a matrix whose origin is a corner
// of the fitted block and whose axes are as long as its edges, so the centre is the origin plus
// half the sum of the axes. The tests take a frame apart into Axes and mostly compare lengths,
// directions and centres, because a principal axis may point either way.
struct Axes {
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  NyGePoint3d centre() const { return origin + (x + y + z) * 0.5; }
  std::vector<double> sortedSizes() const {
    std::vector<double> sizes = {x.length(), y.length(), z.length()};
    std::sort(sizes.begin(), sizes.end());
    return sizes;
  }
};

Axes axesOf(const NyGeMatrix3d& frame) {
  Axes a;
  frame.getCoordSystem(a.origin, a.x, a.y, a.z);
  return a;
}

const std::vector<NyGePoint3d> kLShape = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};

// The L above, raised by 1.
void makeLSolid(NyDb3dSolid& solid) {
  std::vector<NyGePoint3d> vertices = kLShape;
  for (const NyGePoint3d& p : kLShape) vertices.push_back(p + NyGeVector3d(0, 0, 1));
  // The bottom is listed backwards so that it faces down, while the top keeps the order of the L
  // and faces up. Each side joins an edge to the one above it: side 0 is 0, 1, 7, 6, and side 5
  // wraps round to 5, 0, 6, 11.
  std::vector<std::vector<int>> faces = {{5, 4, 3, 2, 1, 0}, {6, 7, 8, 9, 10, 11}};
  for (int i = 0; i < 6; ++i) faces.push_back({i, (i + 1) % 6, (i + 1) % 6 + 6, i + 6});
  ASSERT_EQ(solid.setMesh(vertices, faces), Korb::eOk);
}

void expectNear(const NyGeVector3d& a, const NyGeVector3d& b, double tolerance = 1e-9) {
  EXPECT_LT((a - b).length(), tolerance)
      << a.x << " " << a.y << " " << a.z << " vs " << b.x << " " << b.y << " " << b.z;
}

// The cross product of opposite unit vectors is also zero, so either direction of an axis passes.
bool parallel(const NyGeVector3d& a, const NyGeVector3d& b) {
  return a.normal().crossProduct(b.normal()).length() < 1e-9;
}

TEST(FittedFrame, ARotatedBoxGetsAFrameAlongItsEdgesAroundItsCentre) {
  NyDb3dSolid box;
  // Three different edges give three distinct principal axes, so the order of the frame's axes can
  // be checked.
  box.createBox(4, 2, 1);
  const double turn = std::numbers::pi / 6;
  const NyGeMatrix3d rotation = NyGeMatrix3d::alignCoordSys({3, 4, 5}, {std::cos(turn), std::sin(turn), 0},
                                                            {-std::sin(turn), std::cos(turn), 0}, {0, 0, 1});
  box.transformBy(rotation);
  NyGeMatrix3d frame;
  ASSERT_EQ(fitCoordSystemToEntity(&box, frame), Korb::eOk);
  const Axes a = axesOf(frame);
  EXPECT_NEAR(a.x.length(), 4, 1e-9);
  EXPECT_NEAR(a.y.length(), 2, 1e-9);
  EXPECT_NEAR(a.z.length(), 1, 1e-9);
  EXPECT_TRUE(parallel(a.x, {std::cos(turn), std::sin(turn), 0}));
  EXPECT_TRUE(parallel(a.z, NyGeVector3d::kZAxis()));
  expectNear(a.centre() - NyGePoint3d::kOrigin(), {3, 4, 5});
  // The triple product is positive only for a right-handed frame.
  EXPECT_GT(a.x.crossProduct(a.y).dotProduct(a.z), 0);
}

TEST(FittedFrame, ACylinderGetsItsAxisOfRevolutionThird) {
  NyDb3dSolid cylinder;
  const Korb::Examples::MeshShape shape = Korb::Examples::cylinderShape({1, 1, 0}, 1, 4, 48);
  cylinder.setMesh(shape.vertices, shape.faces);
  NyGeMatrix3d frame;
  ASSERT_EQ(fitCoordSystemToEntity(&cylinder, frame), Korb::eOk);
  const Axes a = axesOf(frame);
  // The axis comes third although it is the longest side, 4 against a width of about 2. The
  // directions of the other two are not checked, since the shape is alike all round.
  EXPECT_TRUE(parallel(a.z, NyGeVector3d::kZAxis()));
  EXPECT_NEAR(a.z.length(), 4, 1e-9);
  expectNear(a.centre() - NyGePoint3d::kOrigin(), {1, 1, 2}, 1e-6);
}

TEST(FittedFrame, AnLShapedSolidIsCentredOnItsCentroidWithTheSizesOfItsPrincipalExtents) {
  NyDb3dSolid solid;
  makeLSolid(solid);
  NyGeMatrix3d frame;
  ASSERT_EQ(fitCoordSystemToEntity(&solid, frame), Korb::eOk);
  const Axes a = axesOf(frame);
  // The L is three unit squares, centred at x 0.5, 1.5 and 0.5, so its centroid is at 2.5 / 3 =
  // 5/6, and the same in y.
  expectNear(a.centre() - NyGePoint3d::kOrigin(), {5.0 / 6, 5.0 / 6, 0.5});
  const std::vector<double> sizes = a.sortedSizes();
  EXPECT_NEAR(sizes[0], 1, 1e-9);
  // Along the diagonal (1, 1) the corners run from 0 to 3 / sqrt(2), and across it from -2 /
  // sqrt(2) to 2 / sqrt(2). The sizes are these plain extents, not widened although the centroid
  // is off the middle of the first.
  EXPECT_NEAR(sizes[1], 3 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(sizes[2], 4 / std::sqrt(2.0), 1e-9);
}

TEST(FittedFrame, RegionsAndSurfacesOfOneRegionLieFlatAlongTheirPrincipalAxes) {
  NyDbRegion region;
  region.setLoop(kLShape);
  region.transformBy(NyGeMatrix3d::translation({0, 0, 3}));
  NyGeMatrix3d frame;
  ASSERT_EQ(fitCoordSystemToEntity(&region, frame), Korb::eOk);
  const Axes a = axesOf(frame);
  // A flat object has a zero third axis, so the direction of the plane has to be taken from the
  // first two.
  EXPECT_EQ(a.z, NyGeVector3d());
  EXPECT_TRUE(parallel(a.x, {1, 1, 0}) || parallel(a.x, {1, -1, 0}));
  // The product does not depend on which diagonal became the first axis.
  EXPECT_NEAR(a.x.length() * a.y.length(), 3 / std::sqrt(2.0) * 4 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(a.origin.z, 3, 1e-9);
  EXPECT_GT(a.x.crossProduct(a.y).dotProduct({0, 0, 1}), 0);  // the frame keeps the region's normal

  NyDbSurface one;
  std::vector<int> face = {0, 1, 2, 3, 4, 5};
  one.setMesh(kLShape, {face});
  one.transformBy(NyGeMatrix3d::translation({0, 0, 3}));
  NyGeMatrix3d surfaceFrame;
  ASSERT_EQ(fitCoordSystemToEntity(&one, surfaceFrame), Korb::eOk);
  EXPECT_TRUE(surfaceFrame.isEqualTo(frame));
}

TEST(FittedFrame, WhatHasNoFittingKeepsItsStatusWithoutAFallback) {
  NyDbSurface two;
  two.setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
              {{0, 1, 2, 3}, {0, 1, 5, 4}});
  NyDbLine line;
  line.setStartPoint({0, 0, 0});
  line.setEndPoint({1, 1, 0});
  NyGeMatrix3d frame;
  // A surface of two faces and an object of a kind without fitting give different statuses, so a
  // caller can tell them apart.
  EXPECT_EQ(fitCoordSystemToEntity(&two, frame), Korb::eNotThatKindOfClass);
  EXPECT_EQ(fitCoordSystemToEntity(&line, frame), Korb::eNoFittingForObject);
  EXPECT_EQ(fitCoordSystemToEntity(nullptr, frame), Korb::eNoFittingForObject);
}

TEST(FittedFrame, SubDMeshesTakeTheirBoundBlockAndFlatExtentsKeepAThirdAxis) {
  NyDbSubDMesh mesh;
  const Korb::Examples::MeshShape shape = Korb::Examples::boxShape({1, 2, 3}, {2, 4, 6});
  mesh.setMesh(shape.vertices, shape.faces);
  NyGeMatrix3d frame;
  ASSERT_EQ(fitCoordSystemToEntity(&mesh, frame), Korb::eOk);
  // The shape runs from corner (1, 2, 3) to corner (2, 4, 6), so the edges are 1, 2 and 3 along
  // the world axes.
  EXPECT_TRUE(frame.isEqualTo(NyGeMatrix3d::alignCoordSys({1, 2, 3}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3})));

  coordSystemFromExtents(NyDbExtents({0, 0, 0}, {2, 3, 0}), frame);
  // The missing height is replaced by the point tolerance, so the matrix stays invertible, unlike
  // the region's frame with its zero axis.
  EXPECT_EQ(axesOf(frame).z.length(), NyGeContext::gTol.equalPoint);
  EXPECT_EQ(axesOf(frame).x.length(), 2);
}

}  // namespace
