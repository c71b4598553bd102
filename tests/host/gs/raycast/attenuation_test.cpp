// How point and spot lights weaken with distance: the share that arrives, and what the ray caster draws.
#include <gtest/gtest.h>

#include "host/gs/raycast/render_attenuation.h"
#include "host/testkit/render_test_scenes.h"
#include "tests/host/gs/raycast/render_test_support.h"

using namespace RenderTest;

namespace {

// Each row names its kind, then optionally whether limits apply, their start and their end.
// Inverse linear at 4 gives 1/4 and inverse square 1/16. At 0.25 the plain inverse square would be
// 16, so the row expects the share to be held at 1. With limits 2 to 6, distances 1.5 and 6.5 get
// nothing, while 5 gets 1/5 as if there were no limits.
TEST(RendererAttenuation, TheShareThatArrivesFollowsTheKindAndTheLimits) {
  struct Case {
    const char* what;
    Attenuation attenuation;
    float distance;
    float share;
  };
  const Case cases[] = {
      {"none", {AttenuationKind::None}, 8, 1},
      {"inverse linear", {AttenuationKind::InverseLinear}, 4, 0.25f},
      {"inverse square", {AttenuationKind::InverseSquare}, 4, 1.0f / 16},
      {"full within one unit", {AttenuationKind::InverseSquare}, 0.25f, 1},
      {"before the start limit", {AttenuationKind::None, true, 2, 6}, 1.5f, 0},
      {"between the limits", {AttenuationKind::InverseLinear, true, 2, 6}, 5, 0.2f},
      {"beyond the end limit", {AttenuationKind::InverseLinear, true, 2, 6}, 6.5f, 0},
      {"limits switched off", {AttenuationKind::None, false, 2, 6}, 9, 1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(attenuationAt(c.attenuation, c.distance), c.share) << c.what;
}

// The ground point is sqrt(9 + 16 + 9), about 5.8 units, from the light, so the shares are 1,
// about 0.17 and about 0.03.
TEST(RendererAttenuation, AFarSurfaceIsDarkerTheStrongerTheAttenuation) {
  constexpr int kWidth = 160, kHeight = 120;
  const ViewParameters view = Korb::Testkit::boxOnGroundView(kWidth, kHeight);
  const Vec3d ground{3, -4, 0};
  // Higher than any pixel's brightness, so the first kind passes and only sets the mark for the
  // next.
  double previous = 1e9;
  for (const AttenuationKind kind :
       {AttenuationKind::None, AttenuationKind::InverseLinear, AttenuationKind::InverseSquare}) {
    // The request is built anew in each round because render takes it by move.
    RenderRequest request;
    request.scene = Korb::Testkit::boxOnGroundScene();
    request.scene.meshes.pop_back();  // ground only
    request.scene.lights[0].kind = LightKind::Point;
    request.scene.lights[0].position = {0, 0, 3};
    request.scene.lights[0].attenuation.kind = kind;
    request.view = view;
    const Rendered out = render(std::move(request));
    ASSERT_EQ(out.outcome, kRenderFinished);
    const double brightness = brightnessAt(out.image, project(view, ground));
    EXPECT_LT(brightness, previous - 5) << int(kind);
    previous = brightness;
  }
}

}  // namespace
