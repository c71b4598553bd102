// The camera made from a view.
#include <gtest/gtest.h>

#include <cmath>

#include "host/gs/raycast/render_camera.h"

using namespace Korb::Render;

namespace {

// viewDirection runs from the target back to the camera, so the eye is target + viewDirection and
// its length, 10, is the viewing distance. Lens and field sizes are left to each test.
ViewParameters lookDownX(bool perspective) {
  ViewParameters view;
  view.target = {10, 0, 0};
  view.viewDirection = {-10, 0, 0};  // the camera sits at the origin, looking along +x
  view.up = {0, 0, 1};
  view.perspective = perspective;
  view.imageWidth = 400;
  view.imageHeight = 300;
  return view;
}

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
// clamp prevents that.
double angleBetween(Vec3 a, Vec3 b) {
  return std::acos(std::clamp(double(dot(normalized(a), normalized(b))), -1.0, 1.0));
}

}  // namespace

TEST(RendererCamera, LensLengthGivesTheDiagonalFieldOf35mmFilm) {
  for (double lens : {24.0, 50.0, 135.0}) {
    ViewParameters view = lookDownX(true);
    view.lensLength = lens;
    const auto camera = Camera::create(view, {}, 1);
    ASSERT_TRUE(camera);
    // Ray coordinates are in pixels with y up from the bottom: (200, 150) is the middle of the 400
    // x 300 image and (0, 0) its bottom left corner.
    const Ray centre = camera->ray(200, 150);
    EXPECT_NEAR(centre.direction.x, 1, 1e-6);
    EXPECT_NEAR(length(centre.origin), 0, 1e-5);
    const Ray corner = camera->ray(0, 0);
    // Half the film diagonal over the lens length is the tangent of the angle from centre to
    // corner, so the lens fixes the diagonal, not the width or height.
    EXPECT_NEAR(angleBetween(corner.direction, centre.direction), std::atan(kFilmDiagonalMm / 2 / lens),
                1e-5);
    // Bottom left is to the left (+y here, with z up and looking along +x) and below.
    EXPECT_GT(corner.direction.y, 0);
    EXPECT_LT(corner.direction.z, 0);
  }
}

TEST(RendererCamera, FieldSizeAtTheTargetWithoutALens) {
  ViewParameters view = lookDownX(true);
  // A lens length of 0 makes the camera use the field size instead. Half of 20 at distance 10
  // gives atan(10 / 10), 45 degrees, at the middle of the right edge.
  view.lensLength = 0;
  view.fieldWidth = 20;  // at distance 10: half angle 45 degrees across
  const auto camera = Camera::create(view, {}, 1);
  ASSERT_TRUE(camera);
  EXPECT_NEAR(angleBetween(camera->ray(400, 150).direction, {1, 0, 0}), M_PI / 4, 1e-5);
}

// In a parallel view the rays share one direction and differ in origin, so the field size shows in
// the distance between origins: 6 from top to bottom, and 6 * 4 / 3 = 8 across.
TEST(RendererCamera, ParallelRaysStartBehindTheSceneAcrossTheViewHeight) {
  ViewParameters view = lookDownX(false);
  view.fieldHeight = 6;
  const Vec3d origin{10, 0, 0};
  const auto camera = Camera::create(view, origin, 50);
  ASSERT_TRUE(camera);
  const Ray top = camera->ray(200, 300);
  const Ray bottom = camera->ray(200, 0);
  const Ray left = camera->ray(0, 150);
  EXPECT_NEAR(top.direction.x, 1, 1e-6);
  EXPECT_NEAR(bottom.direction.x, 1, 1e-6);
  EXPECT_NEAR(top.origin.z - bottom.origin.z, 6, 1e-4);
  EXPECT_NEAR(left.origin.y, 4, 1e-4);  // half of 6 * 4 / 3
  EXPECT_LT(top.origin.x, -50);         // behind everything within the radius of the scene's centre
}

// With up parallel to the view the cross product that gives the sideways axis is zero, and
// normalizing it would spread NaN. A corner ray is checked because it depends on both the sideways
// and the upward axis, which the central ray does not.
TEST(RendererCamera, UpAlongTheViewDirectionFallsBackToAnotherUp) {
  ViewParameters view = lookDownX(true);
  view.viewDirection = {0, 0, 10};  // looking straight down, up given as z
  const auto camera = Camera::create(view, {}, 1);
  ASSERT_TRUE(camera);
  const Vec3 d = camera->ray(0, 0).direction;
  EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
  EXPECT_LT(d.z, 0);
}

TEST(RendererCamera, UnusableViewsGiveNoCamera) {
  // Spoils one thing in a view that otherwise gives a camera, and returns true if a camera still
  // came out. The lambdas passed in capture nothing, as the plain function pointer requires.
  const auto spoiled = [](void (*spoil)(ViewParameters&)) {
    ViewParameters view = lookDownX(true);
    spoil(view);
    return Camera::create(view, {}, 1).has_value();
  };
  EXPECT_FALSE(spoiled([](ViewParameters& v) { v.viewDirection = {}; }));
  EXPECT_FALSE(spoiled([](ViewParameters& v) { v.target.x = NAN; }));
  EXPECT_FALSE(spoiled([](ViewParameters& v) { v.imageHeight = 0; }));
  // lookDownX sets no field size, so without a lens nothing is left to fix the opening angle.
  EXPECT_FALSE(spoiled([](ViewParameters& v) { v.lensLength = 0; }));
  // A parallel view has no use for the lens, so here it is the missing field size that leaves the
  // view without an extent.
  EXPECT_FALSE(spoiled([](ViewParameters& v) {
    v.perspective = false;
    v.fieldHeight = v.fieldWidth = 0;
  }));
}
