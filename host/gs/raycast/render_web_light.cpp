/*
 * Prepares a photometric light as a radiance with an optional web, then scales it for each point
 * by the web's share and the inverse square of the distance. preparePhotometric must run first,
 * since the factor reads the unit scale and web peak it stores.
 */
#include "host/gs/raycast/render_web_light.h"

#include <algorithm>
#include <cmath>

#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_lights.h"
#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {
namespace {

constexpr double kDegreesPerRadian = 180 / M_PI;

// The web's value towards the direction, a fraction of its peak.
float webShare(const NyGsWebDistribution& web, double peak, Vec3 fromLight) {
  // The vertical angle starts at -z: (0, 0, -1) gives 0 degrees and a level direction 90.
  const double vertical = std::acos(std::clamp(double(-fromLight.z), -1.0, 1.0)) * kDegreesPerRadian;
  const double horizontal = std::atan2(double(fromLight.y), double(fromLight.x)) * kDegreesPerRadian;
  return float(std::max(web.candela(vertical, horizontal), 0.0) / peak);
}

}  // namespace

void preparePhotometric(const Light& light, PreparedLight& prepared) {
  prepared.photometric = light.photometric;
  if (!light.photometric) return;
  prepared.radiance = linearColour(light.colour) * float(light.intensity * light.candela / kLuxOfFullLight);
  prepared.metresPerUnit = float(light.metresPerUnit > 0 ? light.metresPerUnit : 0.0254);
  if (light.web && light.web->peakCandela() > 0) {
    prepared.web = light.web;
    prepared.webPeak = light.web->peakCandela();
  }
}

float photometricFactor(const PreparedLight& light, Vec3 fromLight, float distance) {
  // The floor of 0.05 m limits the factor to 1 / 0.0025 = 400 times the share.
  const float metres = std::max(distance * light.metresPerUnit, kNearestMetres);
  const float share = light.web ? webShare(*light.web, light.webPeak, fromLight) : 1.0f;
  return share / (metres * metres);
}

}  // namespace Korb::Render
