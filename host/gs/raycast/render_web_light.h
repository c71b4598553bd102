#pragma once
// Photometric lights: their candela, shaped by a web's distribution in the light's own frame, falls
// off with the square of the distance in metres, and the illuminance that arrives is shown against
// a fixed exposure.
#include "host/gs/raycast/render_math.h"
#include "hostapi/gs/scene_sources.h"

namespace Korb::Render {

struct Light;
struct PreparedLight;

// The illuminance (lux) that lights a surface facing the light as a light of strength 1 would.
inline constexpr double kLuxOfFullLight = 200.0;
// Nearer than this (metres) the fall-off stops growing, so a light on a surface does not burn a hole.
inline constexpr float kNearestMetres = 0.05f;

// Fills the prepared light's photometric part from the scene's light.
void preparePhotometric(const Light& light, PreparedLight& prepared);
// What reaches a point `distance` drawing units away along `fromLight` (unit), as a factor of the
// prepared radiance.
float photometricFactor(const PreparedLight& light, Vec3 fromLight, float distance);

}  // namespace Korb::Render
