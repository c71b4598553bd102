// Mass properties of closed meshes, area properties of regions, surfaces broken into regions,
// extents, bound blocks and transformed copies, against the closed formulas of their shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "hostapi/db/bound_block.h"
#include "hostapi/db/region.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/surface.h"

namespace {

// A prism of n sides round the z axis: a faceted cylinder of radius r from z 0 to h.
void makePrism(NyDb3dSolid& solid, int n, double r, double h) {
  // Vertices go in pairs: the bottom corner of side i has index 2i and the top corner above it 2i
  // + 1. With n = 32 that makes 64 vertices, and the face lists below rest on this numbering.
  std::vector<NyGePoint3d> vertices;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    vertices.push_back({r * std::cos(a), r * std::sin(a), 0});
    vertices.push_back({r * std::cos(a), r * std::sin(a), h});
  }
  std::vector<std::vector<int>> faces;
  std::vector<int> bottom, top;
  for (int i = 0; i < n; ++i) {
    // The modulo closes the ring: for n = 32 the last side joins corner 31 to corner 0.
    const int j = (i + 1) % n;
    // Each side runs along the bottom, up, and back along the top, which is counterclockwise seen
    // from outside.
    faces.push_back({2 * i, 2 * j, 2 * j + 1, 2 * i + 1});
    // Inserting at the front lists the bottom in reverse, so that it faces down while the top,
    // listed in order, faces up. All faces then wind outward alike.
    bottom.insert(bottom.begin(), 2 * i);
    top.push_back(2 * i + 1);
  }
  faces.push_back(bottom);
  faces.push_back(top);
  // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper, not
  // the test that called it.
  ASSERT_EQ(solid.setMesh(vertices, faces), Korb::eOk);
}

// Holds the results of one getMassProp call, so that two solids can be compared field by field.
struct MassProperties {
  double volume = 0;
  NyGePoint3d centroid;
  double moments[3]{}, products[3]{}, principal[3]{}, gyration[3]{};
  NyGeVector3d axes[3];
  NyDbExtents extents;
};

Korb::ErrorStatus massOf(const NyDb3dSolid& solid, MassProperties& p) {
  // The call takes the axes before the radii of gyration, unlike the order of the fields in the
  // struct.
  return solid.getMassProp(p.volume, p.centroid, p.moments, p.products, p.principal, p.axes, p.gyration,
                           p.extents);
}

TEST(DbShapeProperties, ABoxHasTheMassPropertiesOfItsFormula) {
  NyDb3dSolid box;
  // The box is made centred on the origin, so moving it by half its size puts its lowest corner at
  // (0, 0, 0), which the extents check at the end relies on.
  box.createBox(2, 4, 6);
  box.transformBy(NyGeMatrix3d::translation({1, 2, 3}));
  MassProperties p;
  ASSERT_EQ(massOf(box, p), Korb::eOk);
  EXPECT_NEAR(p.volume, 48, 1e-9);
  EXPECT_NEAR(p.centroid.distanceTo({1, 2, 3}), 0, 1e-9);
  // About the centroid: m (b^2 + c^2) / 12 for each axis, ascending: the z axis has the smallest.
  EXPECT_NEAR(p.principal[0], 48 * (4 + 16) / 12.0, 1e-9);
  // The three values come to 80, 160 and 208. They differ, so each principal axis is fixed but for
  // its sign.
  EXPECT_NEAR(p.principal[1], 48 * (4 + 36) / 12.0, 1e-9);
  EXPECT_NEAR(p.principal[2], 48 * (16 + 36) / 12.0, 1e-9);
  // An axis may point either way along its line, hence the absolute value.
  EXPECT_NEAR(std::abs(p.axes[0].z), 1, 1e-9);
  EXPECT_NEAR(std::abs(p.axes[2].x), 1, 1e-9);
  // About the world x axis the parallel-axis term adds m (2^2 + 3^2).
  EXPECT_NEAR(p.moments[0], 48 * (16 + 36) / 12.0 + 48 * 13, 1e-7);
  // The box is symmetric about its own centre, so only the mass times the centroid's x and y is
  // left: 48 * 1 * 2 = 96.
  EXPECT_NEAR(p.products[0], 48 * 1 * 2, 1e-7);
  EXPECT_EQ(p.extents.minPoint(), NyGePoint3d(0, 0, 0));
}

TEST(DbShapeProperties, AFacetedCylinderHasTwoEqualMomentsAndEitherWindingGivesTheSame) {
  NyDb3dSolid prism;
  // For a round cylinder of mass m the moment about z would be m r^2 / 2 = m / 2, and across it m
  // (3 r^2 + h^2) / 12 = m. The 32 sides come close to that, so the gap is far above the 0.1 asked
  // for below.
  makePrism(prism, 32, 1, 3);
  MassProperties p;
  ASSERT_EQ(massOf(prism, p), Korb::eOk);
  // A regular polygon has the same second moment about every line through its centre in its plane,
  // so these two agree though the prism is not round.
  EXPECT_NEAR(p.principal[1], p.principal[2], 1e-9);
  EXPECT_GT(std::abs(p.principal[0] - p.principal[1]), 0.1);
  EXPECT_NEAR(std::abs(p.axes[0].z), 1, 1e-9);  // the axis of revolution has the smallest moment here
  EXPECT_NEAR(p.centroid.z, 1.5, 1e-12);

  // The same mesh is built again with each face reversed. A signed sum over the faces would change
  // its sign, yet volume and moments have to come out the same and positive.
  std::vector<NyGePoint3d> vertices;
  std::vector<std::vector<int>> faces;
  prism.getVertices(vertices);
  prism.getFaces(faces);
  for (auto& face : faces) std::reverse(face.begin(), face.end());
  NyDb3dSolid inward;
  inward.setMesh(vertices, faces);
  MassProperties q;
  ASSERT_EQ(massOf(inward, q), Korb::eOk);
  EXPECT_NEAR(q.volume, p.volume, 1e-12);
  EXPECT_NEAR(q.principal[0], p.principal[0], 1e-9);

  NyDb3dSolid flat;
  // Two triangles back to back close the mesh but hold no volume, so there is nothing to divide by
  // for a centroid.
  flat.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 1}});
  EXPECT_EQ(massOf(flat, q), Korb::eDegenerateGeometry);
}

TEST(DbShapeProperties, AnLShapedRegionHasItsAreaCentroidAndPrincipalAxes) {
  // An L of three unit squares in a plane lifted to z = 2.
  NyDbRegion region;
  // The loop runs counterclockwise seen from above, which gives the normal along +z.
  ASSERT_EQ(region.setLoop({{0, 0, 2}, {2, 0, 2}, {2, 1, 2}, {1, 1, 2}, {1, 2, 2}, {0, 2, 2}}), Korb::eOk);
  NyGeVector3d normal;
  ASSERT_EQ(region.getNormal(normal), Korb::eOk);
  EXPECT_NEAR(normal.z, 1, 1e-12);
  double perimeter = 0, area = 0, product = 0, moments[2], principal[2], gyration[2];
  NyGePoint2d centroid, low, high;
  NyGeVector2d axes[2];
  ASSERT_EQ(region.getAreaProp({0, 0, 2}, {1, 0, 0}, {0, 1, 0}, perimeter, area, centroid, moments, product,
                               principal, axes, gyration, low, high),
            Korb::eOk);
  EXPECT_NEAR(area, 3, 1e-12);
  EXPECT_NEAR(perimeter, 8, 1e-12);
  // The squares have their centres at x = 0.5, 1.5 and 0.5, so the mean is 2.5 / 3 = 5 / 6. By
  // symmetry y is the same.
  EXPECT_NEAR(centroid.x, 5.0 / 6, 1e-12);
  EXPECT_NEAR(centroid.y, 5.0 / 6, 1e-12);
  EXPECT_NEAR(moments[0], 1.0 / 3 + 1.0 / 3 + 7.0 / 3, 1e-12);  // the integral of y^2 over the three squares
  // The corners are measured in the plane from the origin passed in, so the height of 2 plays no
  // part.
  EXPECT_EQ(low, NyGePoint2d(0, 0));
  EXPECT_EQ(high, NyGePoint2d(2, 2));
  // Symmetric about the diagonal: the principal axes lie along and across it.
  EXPECT_NEAR(std::abs(axes[0].x), std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(std::abs(axes[0].y), std::sqrt(0.5), 1e-9);
  // About the centroid both moments are 3 - 3 * 25 / 36 = 11 / 12 and the product is 1.75 - 3 * 25
  // / 36 = -1 / 3. The principal moments are thus 7 / 12 and 5 / 4, smallest first.
  EXPECT_LT(principal[0], principal[1]);

  // The second axis here points out of the region's plane, so the two axes do not span it.
  EXPECT_EQ(region.getAreaProp({0, 0, 2}, {1, 0, 0}, {0, 0, 1}, perimeter, area, centroid, moments, product,
                               principal, axes, gyration, low, high),
            Korb::eInvalidInput);
  NyDbRegion bad;
  EXPECT_EQ(bad.setLoop({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}), Korb::eInvalidInput);  // not flat
  EXPECT_EQ(bad.setLoop({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), Korb::eInvalidInput);             // no area
}

TEST(DbShapeProperties, ASurfaceBreaksIntoOneRegionPerFace) {
  NyDbSurface surface;
  // A square on the floor and one standing in the plane y = 0 share the edge from vertex 0 to
  // vertex 1. They lie in different planes, so one flat region could not hold both.
  surface.setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}},
                  {{0, 1, 2, 3}, {0, 1, 5, 4}});
  std::vector<NyDbEntity*> pieces;
  ASSERT_EQ(surface.explode(pieces), Korb::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  for (NyDbEntity* piece : pieces) {
    // A check that fails here does not stop the loop, so the remaining pieces, which belong to the
    // caller, are still deleted.
    EXPECT_NE(NyDbRegion::cast(piece), nullptr);
    delete piece;
  }
}

TEST(DbShapeProperties, ExtentsBoundBlocksAndTransformedCopies) {
  NyGeBoundBlock3d block;
  // Neither point is the lowest corner: the base takes the smallest value of each coordinate, here
  // x and z from the first point and y from the second.
  ASSERT_EQ(createBoundBlock3d({{1, 5, 2}, {3, 1, 2}}, block), Korb::eOk);
  NyGePoint3d base;
  NyGeVector3d d1, d2, d3;
  block.get(base, d1, d2, d3);
  EXPECT_EQ(base, NyGePoint3d(1, 1, 2));
  EXPECT_EQ(d1, NyGeVector3d(2, 0, 0));
  EXPECT_EQ(d2, NyGeVector3d(0, 4, 0));
  // Both points have z = 2, so the third edge has no length. A flat block is accepted; an empty
  // list of points is not.
  EXPECT_EQ(d3, NyGeVector3d(0, 0, 0));
  EXPECT_EQ(createBoundBlock3d({}, block), Korb::eInvalidInput);

  NyDbRegion region;
  region.setLoop({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  NyDbEntity* copy = nullptr;
  ASSERT_EQ(region.getTransformedCopy(NyGeMatrix3d::translation({0, 0, 5}), copy), Korb::eOk);
  // The caller owns the copy, so it goes into the unique_ptr before the next ASSERT can leave the
  // test.
  std::unique_ptr<NyDbEntity> owned(copy);
  ASSERT_NE(NyDbRegion::cast(copy), nullptr);
  NyDbExtents extents;
  ASSERT_EQ(copy->getGeomExtents(extents), Korb::eOk);
  EXPECT_EQ(extents.minPoint(), NyGePoint3d(0, 0, 5));
  ASSERT_EQ(region.getGeomExtents(extents), Korb::eOk);
  EXPECT_EQ(extents.minPoint(), NyGePoint3d(0, 0, 0));  // the original stays

  // The axes are a quarter turn round z with lengths 2, 1 and 3, so the determinant is 6. With
  // lengths other than 1 the transpose would not do as the inverse.
  const NyGeMatrix3d m = NyGeMatrix3d::alignCoordSys({1, 2, 3}, {0, 2, 0}, {-1, 0, 0}, {0, 0, 3});
  EXPECT_TRUE((m * m.inverse()).isEqualTo(NyGeMatrix3d()));
  // Scaling by zero takes every point to one place and cannot be undone.
  EXPECT_TRUE(NyGeMatrix3d::scaling(0).isSingular());
}

}  // namespace
