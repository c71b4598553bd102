// The swatch entity: its extents by kind and under a transform, the order transforms compose in,
// and its palette protocol.
#include "materials/swatch_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

void expectPoint(const NyGePoint3d& actual, const NyGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

NyGeMatrix3d rotationAboutZ(double angle) {
  NyGeMatrix3d m;
  m(0, 0) = std::cos(angle);
  m(0, 1) = -std::sin(angle);
  m(1, 0) = std::sin(angle);
  m(1, 1) = std::cos(angle);
  return m;
}

struct ExtentsCase {
  const char* name;
  std::uint32_t kind;
  double sizes[3];
  NyGePoint3d low;
  NyGePoint3d high;
};

class SwatchExtents : public testing::TestWithParam<ExtentsCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Kinds, SwatchExtents,
    testing::Values(ExtentsCase{"Box", 1, {1, 2, 3}, {-0.54, -1.08, -1.62}, {0.54, 1.08, 1.62}},
                    ExtentsCase{"Sphere", 2, {2, 9, 9}, {-1.416, -1.416, -1.416}, {1.416, 1.416, 1.416}},
                    ExtentsCase{"Cylinder", 3, {2, 9, 5}, {-2, -2, 0}, {2, 2, 5}},
                    ExtentsCase{"Plane", 4, {100, 50, 9}, {1.9, 0.95, 0}, {98.2, 49.1, 0}},
                    ExtentsCase{"UnknownKind", 7, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}}),
    [](const testing::TestParamInfo<ExtentsCase>& info) { return info.param.name; });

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
  expectPoint(extents.minPoint(), {1 - 1.08, -1.08, -1.08});
  expectPoint(extents.maxPoint(), {1 + 1.08, 1.08, 1.08});
}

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
  const double reach = (1.08 + 0.54) / std::sqrt(2.0);
  expectPoint(extents.minPoint(), {-reach, -reach, -0.54});
  expectPoint(extents.maxPoint(), {reach, reach, 0.54});
}

TEST(SwatchGeometry, ThePaletteShowsTheSwatchsPropertiesButLetsNoneChange) {
  const NyDbMtlSwatchGeometryCustomizationPE pe;
  CNyDbMtlSwatchGeometry swatch;
  EXPECT_TRUE(pe.isPropertyShown(&swatch, L"Material"));
  EXPECT_FALSE(pe.isPropertyEditable(&swatch, L"Material"));
}

}  // namespace
