// Solids made as frustum and sphere, a face of a mesh as a region of its own, and the planes and
// vertices of a sub-D mesh's faces.
#include <gtest/gtest.h>

#include <memory>

#include "hostapi/db/region.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"

namespace {

// The maker is a plain function pointer, so the lambdas in the case list may not capture anything.
struct ShapeCase {
  const char* label;
  Korb::ErrorStatus (*make)(NyDb3dSolid&);
  NyGePoint3d min, max;
};

class SolidShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(SolidShapes, ReachTheirSizeAlongEachAxis) {
  NyDb3dSolid solid;
  ASSERT_EQ(GetParam().make(solid), Korb::eOk);
  NyDbExtents extents;
  ASSERT_EQ(solid.getGeomExtents(extents), Korb::eOk);
  // At this tolerance a faceted shape passes only if it has vertices at its full reach along x, y
  // and z.
  EXPECT_LT(extents.minPoint().distanceTo(GetParam().min), 1e-9);
  EXPECT_LT(extents.maxPoint().distanceTo(GetParam().max), 1e-9);
  double volume = 0;
  NyGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  NyGeVector3d axes[3];
  // The corners alone would not show whether the faces enclose anything; a positive volume does.
  EXPECT_EQ(solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents),
            Korb::eOk);
  EXPECT_GT(volume, 0);
}

// The shapes are centred on the origin with their height along z: createFrustum(4, 2, 1, 1)
// reaches 2 each way in z, 2 in x and 1 in y. A last argument of 0 draws the top to a point. The
// labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolidShapes,
    testing::Values(
        ShapeCase{"sphere", [](NyDb3dSolid& s) { return s.createSphere(3); }, {-3, -3, -3}, {3, 3, 3}},
        ShapeCase{
            "frustum", [](NyDb3dSolid& s) { return s.createFrustum(4, 2, 1, 1); }, {-2, -1, -2}, {2, 1, 2}},
        ShapeCase{
            "cone", [](NyDb3dSolid& s) { return s.createFrustum(2, 1, 1, 0); }, {-1, -1, -1}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

// The cases above run under the name Cases/SolidShapes, so this plain test does not mix with their
// fixture.
TEST(SolidShapes, RefuseSizesThatMakeNoSolid) {
  NyDb3dSolid solid;
  EXPECT_EQ(solid.createSphere(0), Korb::eInvalidInput);
  EXPECT_EQ(solid.createFrustum(0, 1, 1, 1), Korb::eInvalidInput);
  // A negative top radius is refused, while zero is taken, as the cone case shows.
  EXPECT_EQ(solid.createFrustum(1, 1, 1, -1), Korb::eInvalidInput);
}

TEST(MeshFaces, AFaceBecomesARegionOfItsLoop) {
  NyDb3dSolid box;
  box.createBox(2, 4, 6);
  // The caller owns the region handed back; the cast below only looks at it.
  const std::unique_ptr<NyDbEntity> face(box.subentPtr({NyDb::kFaceSubentType, 2}));
  NyDbRegion* region = NyDbRegion::cast(face.get());
  ASSERT_NE(region, nullptr);
  NyGeVector3d normal;
  region->getNormal(normal);
  EXPECT_LT((normal - NyGeVector3d(0, 0, 1)).length(), 1e-12);
  // Faces are numbered from 1, so 7 is one past the six of a box. An edge gives no entity here
  // even with a low number.
  EXPECT_EQ(box.subentPtr({NyDb::kFaceSubentType, 7}), nullptr);
  EXPECT_EQ(box.subentPtr({NyDb::kEdgeSubentType, 1}), nullptr);
}

TEST(MeshFaces, ASubDMeshFaceHasItsPlaneAndItsVerticesInOrder) {
  NyDbSubDMesh mesh;
  // The face lists count vertices from 0, but subentity numbers count from 1: face 2 is the
  // triangle {0, 1, 4}.
  ASSERT_EQ(mesh.setMesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{0, 1, 2, 3}, {0, 1, 4}}),
            Korb::eOk);
  NyGePoint3d origin;
  NyGeVector3d normal;
  ASSERT_EQ(mesh.getFacePlane({NyDb::kFaceSubentType, 1}, origin, normal), Korb::eOk);
  EXPECT_EQ(normal, NyGeVector3d(0, 0, 1));
  std::vector<NyDbFullSubentPath> vertices;
  ASSERT_EQ(mesh.getAdjacentSubentPath(NyDbFullSubentPath({}, {NyDb::kFaceSubentType, 2}),
                                       NyDb::kVertexSubentType, vertices),
            Korb::eOk);
  ASSERT_EQ(vertices.size(), 3u);
  NyGePoint3d third;
  ASSERT_EQ(mesh.getVertexAt(vertices[2].subentId(), third), Korb::eOk);
  // The triangle's third corner is list entry 4, the point (1, 1, 0), so the order of the loop is
  // kept.
  EXPECT_EQ(third, NyGePoint3d(1, 1, 0));
  // The mesh has five vertices and two faces, so vertex 6 and face 3 are each one past the end.
  EXPECT_EQ(mesh.getVertexAt({NyDb::kVertexSubentType, 6}, third), Korb::eInvalidInput);
  EXPECT_EQ(mesh.getAdjacentSubentPath(NyDbFullSubentPath({}, {NyDb::kFaceSubentType, 3}),
                                       NyDb::kVertexSubentType, vertices),
            Korb::eInvalidInput);
}

}  // namespace
