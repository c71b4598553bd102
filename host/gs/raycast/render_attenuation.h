#pragma once
// How much of a point or spot light's radiance reaches a distance.
namespace Korb::Render {

enum class AttenuationKind { None, InverseLinear, InverseSquare };

// With limits the light reaches only from `start` to `end` (scene units).
struct Attenuation {
  AttenuationKind kind = AttenuationKind::None;
  bool useLimits = false;
  float start = 1;
  float end = 10;
};

// The share, 0 to 1, of the light that arrives at the distance.
float attenuationAt(const Attenuation& attenuation, float distance);

}  // namespace Korb::Render
