#pragma once
// The scene's lights and sun, prepared for shading: positions relative to the scene's origin, unit
// directions, linear radiance, spot cones as cosines.
#include <cstddef>
#include <memory>
#include <vector>

#include "host/gs/raycast/render_math.h"
#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {

struct PreparedLight {
  LightKind kind = LightKind::Point;
  Vec3 position;
  Vec3 direction;  // unit, the way the light travels (spot and distant lights)
  Vec3 radiance;   // linear colour times intensity
  float cosHotspot = 1;
  float cosFalloff = 1;
  bool castsShadows = true;
  // Photometric lights (render_web_light.h): radiance is what arrives at 1 m along the brightest way.
  bool photometric = false;
  float metresPerUnit = 0.0254f;
  std::shared_ptr<const NyGsWebDistribution> web;
  double webPeak = 1;
  Attenuation attenuation;
};

// The light that arrives at a point from one light, before shadows.
struct LightArrival {
  Vec3 towardsLight;  // unit
  float distance = INFINITY;
  Vec3 radiance;
};

// Whether every light has finite values and spot and distant lights (and the sun, when on) have a
// direction.
bool lightsAreValid(const RenderScene& scene);

class LightSet {
 public:
  LightSet() = default;
  LightSet(const RenderScene& scene, Vec3d origin);

  size_t size() const { return lights_.size(); }
  const PreparedLight& operator[](size_t i) const { return lights_[i]; }

  // The light arriving at the point from light i; false when none does (outside a spot's cone).
  bool arrival(size_t i, Vec3 point, LightArrival& out) const;

 private:
  std::vector<PreparedLight> lights_;
};

}  // namespace Korb::Render
