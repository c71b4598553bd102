// The environment's light on a surface: each of its distant lights that the surface faces, through
// whatever stands between.
#include "host/gs/raycast/render_shading.h"

namespace Korb::Render {

Vec3 Shader::environmentIrradiance(Vec3 point, Vec3 normal) const {
  Vec3 irradiance;
  for (const EnvironmentLight& light : environment_->lights()) {
    const float cosine = dot(normal, light.towardsLight);
    if (cosine <= 0) continue;
    const float visible = environment_->castsShadows()
                              ? transmission(point, {light.towardsLight, INFINITY, light.radiance})
                              : 1;
    if (visible > 0) irradiance += light.radiance * (cosine * visible);
  }
  return irradiance;
}

}  // namespace Korb::Render
