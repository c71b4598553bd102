/*
 * Checks the scene's lights, converts them once for shading, and then tells for a point where a
 * light comes from and how much arrives. lightsAreValid should pass before a LightSet is built,
 * because the constructor normalises directions without checking them. The sun, when on, is
 * appended as one more distant light, after the scene's own.
 */
#include "host/gs/raycast/render_lights.h"

#include <algorithm>
#include <cmath>

#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_web_light.h"

namespace Korb::Render {
namespace {

bool finiteColour(Rgb c, float intensity) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(intensity);
}

// A zero vector is refused because normalized() would hand it back unchanged, not as a unit
// vector.
bool hasDirection(Vec3d d) {
  return isFinite(d) && length(d) > 0;
}

bool lightIsValid(const Light& light) {
  if (!finiteColour(light.colour, light.intensity) || !isFinite(light.position)) return false;
  if (light.photometric && !(std::isfinite(light.candela) && std::isfinite(light.metresPerUnit)))
    return false;
  // Each kind is checked only for what it uses: a point light needs no direction, a distant light
  // no cone.
  if (light.kind == LightKind::Point) return true;
  if (!hasDirection(light.direction)) return false;
  return light.kind == LightKind::Distant || (std::isfinite(light.hotspot) && std::isfinite(light.falloff));
}

Vec3 radianceOf(Rgb colour, float intensity) {
  return linearColour(colour) * intensity;
}

}  // namespace

bool lightsAreValid(const RenderScene& scene) {
  if (!std::all_of(scene.lights.begin(), scene.lights.end(), lightIsValid)) return false;
  const Sun& sun = scene.sun;
  return !sun.on || (finiteColour(sun.colour, sun.intensity) && hasDirection(sun.direction));
}

LightSet::LightSet(const RenderScene& scene, Vec3d origin) {
  for (const Light& light : scene.lights) {
    PreparedLight prepared;
    prepared.kind = light.kind;
    // Subtracted in double before narrowing: near 1,000,000 a float moves in steps of 0.0625.
    prepared.position = toFloat(light.position - origin);
    prepared.direction = toFloat(normalized(light.direction));
    prepared.radiance = radianceOf(light.colour, light.intensity);
    prepared.castsShadows = light.castsShadows;
    prepared.attenuation = light.attenuation;
    if (light.kind == LightKind::Spot) {
      // Cones are full angles; a falloff inside the hotspot makes a hard edge at the hotspot.
      const double hotspot = std::clamp(light.hotspot, 0.0, M_PI);
      // A hotspot of 60 degrees with a falloff of 40 gives 60 for both.
      const double falloff = std::clamp(std::max(light.falloff, hotspot), 0.0, M_PI);
      prepared.cosHotspot = float(std::cos(hotspot / 2));
      prepared.cosFalloff = float(std::cos(falloff / 2));
    }
    preparePhotometric(light, prepared);
    lights_.push_back(prepared);
  }
  if (scene.sun.on) {
    PreparedLight sun;
    sun.kind = LightKind::Distant;
    sun.direction = toFloat(normalized(scene.sun.direction));
    sun.radiance = radianceOf(scene.sun.colour, scene.sun.intensity);
    sun.castsShadows = scene.sun.castsShadows;
    lights_.push_back(sun);
  }
}

// When this returns false, out may be untouched or partly filled, so it must not be used.
bool LightSet::arrival(size_t i, Vec3 point, LightArrival& out) const {
  const PreparedLight& light = lights_[i];
  if (light.kind == LightKind::Distant) {
    out = {-light.direction, INFINITY, light.radiance};
    return true;
  }
  const Vec3 offset = light.position - point;
  const float distance = length(offset);
  // At the light itself there is no direction to divide out.
  if (!(distance > 0)) return false;
  out.towardsLight = offset * (1.0f / distance);
  out.distance = distance;
  // The photometric factor takes the way the light leaves, hence the minus sign.
  const float weakening = light.photometric ? photometricFactor(light, -out.towardsLight, distance)
                                            : attenuationAt(light.attenuation, distance);
  out.radiance = light.radiance * weakening;
  if (light.kind == LightKind::Spot) {
    const float cosAngle = -dot(out.towardsLight, light.direction);
    // Cosines fall as angles grow, so a smaller cosine lies outside the cone. With equal cones
    // this also keeps the fade below from dividing by zero.
    if (cosAngle <= light.cosFalloff) return false;
    if (cosAngle < light.cosHotspot) {
      // With cosines 0.5 at the falloff and 0.9 at the hotspot, 0.7 gives x = 0.5 and half the
      // light.
      const float x = (cosAngle - light.cosFalloff) / (light.cosHotspot - light.cosFalloff);
      out.radiance *= x * x * (3 - 2 * x);  // smooth fade from the hotspot to the falloff cone
    }
  }
  return true;
}

}  // namespace Korb::Render
