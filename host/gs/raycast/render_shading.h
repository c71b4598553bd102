#pragma once
// Shading: what a primary ray sees. Lambert diffuse from every light with hard shadows, a Blinn
// highlight, the ambient term, see-through surfaces by their opacity, and the background where
// nothing is hit. All values are linear RGB.
#include <optional>
#include <vector>

#include "host/gs/raycast/render_background.h"
#include "host/gs/raycast/render_lights.h"
#include "host/gs/raycast/render_scene.h"
#include "host/gs/raycast/render_scene_bvh.h"

namespace Korb::Render {

struct PreparedMaterial {
  Vec3 diffuse;                                   // linear
  const Texture* texture = nullptr;               // owned by the scene
  const Vec3* texels = nullptr;                   // the texture in linear light, owned by the shader
  const ProceduralTexture* procedural = nullptr;  // owned by the scene
  TextureTiling uTiling = TextureTiling::Tile;
  TextureTiling vTiling = TextureTiling::Tile;
  float opacity = 1;
  Vec3 specular;  // linear
  float shininess = 32;
};

// Whether every material has finite values and every texture holds its width times height pixels.
bool materialsAreValid(const RenderScene& scene);

class Shader {
 public:
  // The scene, hierarchy and lights must outlive the shader.
  Shader(const RenderScene& scene, const SceneBvh& bvh, const LightSet& lights, int frameWidth,
         int frameHeight);

  // The linear colour seen along a primary ray through the frame at (x, y) (pixels, y from the bottom).
  Vec3 trace(Ray ray, float frameX, float frameY) const;
  // The factor a channel the view's tone operator puts on what trace answers.
  Vec3 tone() const { return environment_ ? environment_->tone() : Vec3{1, 1, 1}; }

 private:
  Vec3 shadeSurface(const Ray& ray, const Hit& hit) const;
  Vec3 albedo(const PreparedMaterial& material, const TriangleSurface& surface, const Hit& hit) const;
  float transmission(Vec3 point, const LightArrival& arrival) const;
  Vec3 environmentIrradiance(Vec3 point, Vec3 normal) const;  // render_environment_shading.cpp

  const SceneBvh& bvh_;
  const LightSet& lights_;
  std::vector<PreparedMaterial> materials_;  // the scene's, then the default grey
  std::vector<std::vector<Vec3>> texels_;    // each textured material's texture, decoded once
  BackgroundFrame background_;
  std::optional<PreparedSky> sky_;
  std::optional<PreparedEnvironment> environment_;
  Vec3 ambient_;
  bool anyTranslucent_ = false;
  float epsilon_ = 0;  // offsets that keep secondary rays off the surface they leave
};

}  // namespace Korb::Render
