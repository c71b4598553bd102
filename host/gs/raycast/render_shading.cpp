/*
 * Computes the linear colour a camera ray brings back. The constructor converts materials and
 * image textures to linear light once, so that the later lookups are cheap and const. A ray is
 * followed from front to back through see-through surfaces, adding each one's shade by the light
 * still let through, until it is blocked or reaches the environment, sky or background. Shading a
 * surface adds up ambient light and the lights that reach it, with shadow rays sent through the
 * same hierarchy.
 */
#include "host/gs/raycast/render_shading.h"

#include <algorithm>
#include <cmath>

#include "host/gs/raycast/render_colour.h"

namespace Korb::Render {
namespace {

constexpr int kMaxLayers = 8;            // see-through surfaces one primary ray passes
constexpr int kMaxShadowLayers = 16;     // see-through surfaces one shadow ray passes
constexpr float kOpaqueEnough = 0.999f;  // opacity treated as opaque
constexpr float kDarkEnough = 1e-3f;     // light left below which a ray stops

bool finite(Rgb c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b);
}

bool textureIsValid(const Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0) return false;
  // The product is taken in 64 bits: 40000 by 40000 pixels need 6.4 billion bytes, more than an
  // int can hold.
  return uint64_t(texture.rgba.size()) == uint64_t(texture.width) * uint64_t(texture.height) * 4;
}

// Holds plain pointers to the scene's textures, so the scene must outlive the result. The texel
// pointer stays null until the Shader constructor fills it. Clamping the opacity keeps 1 - opacity
// between 0 and 1.
PreparedMaterial prepare(const Material& material) {
  return {linearColour(material.diffuse),
          material.diffuseMap.get(),
          nullptr,
          material.diffuseProcedural.get(),
          material.uTiling,
          material.vTiling,
          std::clamp(material.opacity, 0.0f, 1.0f),
          linearColour(material.specular),
          std::max(material.shininess, 0.0f)};
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

// The texture's pixels in linear light, so that a lookup reads four of them and converts none.
std::vector<Vec3> linearTexels(const Texture& texture) {
  std::vector<Vec3> texels(size_t(texture.width) * size_t(texture.height));
  for (size_t i = 0; i < texels.size(); ++i) {
    const uint8_t* p = texture.rgba.data() + i * 4;
    texels[i] = {srgb8ToLinear(p[0]), srgb8ToLinear(p[1]), srgb8ToLinear(p[2])};
  }
  return texels;
}

// A coordinate folded into [0, 1) by the tiling (crop is decided before a lookup).
float fold(float t, TextureTiling tiling) {
  switch (tiling) {
    case TextureTiling::Clamp:
      return std::clamp(t, 0.0f, 0.99999f);
    case TextureTiling::Mirror: {
      // A coordinate of 1.25 gives period 1.25 and folds to 0.75; -0.25 gives 1.75 and folds to
      // 0.25.
      const float period = t - 2 * std::floor(t / 2);  // [0, 2)
      return std::min(period < 1 ? period : 2 - period, 0.99999f);
    }
    case TextureTiling::Tile:
    case TextureTiling::Crop:
      break;
  }
  // Rounding down rather than towards zero makes -0.25 fold to 0.75.
  return t - std::floor(t);
}

// The texel index a coordinate reaches: wrapped around for tiling, at the edge otherwise.
int texelIndex(int i, int n, TextureTiling tiling) {
  // The remainder of a negative number is negative in C++, hence the added n: index -1 of 4 gives
  // 3.
  if (tiling == TextureTiling::Tile) return ((i % n) + n) % n;
  return std::clamp(i, 0, n - 1);
}

// Bilinear lookup; v = 0 is the bottom row.
Vec3 sampleTexture(const Texture& texture, const Vec3* texels, float u, float v, TextureTiling uTiling,
                   TextureTiling vTiling) {
  const auto texel = [&](int x, int y) { return texels[size_t(y) * size_t(texture.width) + size_t(x)]; };
  // Texel centres lie at half positions. With a width of 4, u = 0.5 gives 1.5, an even mix of
  // texels 1 and 2; u = 0 gives -0.5, which mixes texel 0 with its neighbour across the edge when
  // tiling.
  const float fx = fold(u, uTiling) * float(texture.width) - 0.5f;
  const float fy = (1 - fold(v, vTiling)) * float(texture.height) - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = texelIndex(int(x0f), texture.width, uTiling),
            x1 = texelIndex(int(x0f) + 1, texture.width, uTiling);
  const int y0 = texelIndex(int(y0f), texture.height, vTiling),
            y1 = texelIndex(int(y0f) + 1, texture.height, vTiling);
  return lerp(lerp(texel(x0, y0), texel(x1, y0), tx), lerp(texel(x0, y1), texel(x1, y1), tx), ty);
}

}  // namespace

// Numbers that are not finite must be caught here, as the clamping in prepare() would let a NaN
// through. Finite values out of range pass and are clamped there.
bool materialsAreValid(const RenderScene& scene) {
  return std::all_of(scene.materials.begin(), scene.materials.end(), [](const Material& m) {
    return finite(m.diffuse) && finite(m.specular) && std::isfinite(m.opacity) &&
           std::isfinite(m.shininess) && (!m.diffuseMap || textureIsValid(*m.diffuseMap));
  });
}

Shader::Shader(const RenderScene& scene, const SceneBvh& bvh, const LightSet& lights, int frameWidth,
               int frameHeight)
    : bvh_(bvh),
      lights_(lights),
      background_(scene.background, frameWidth, frameHeight),
      ambient_(linearColour(scene.ambient)) {
  if (scene.sky) sky_ = prepareSky(*scene.sky);
  if (scene.environment) environment_.emplace(*scene.environment);
  // An illuminating sky replaces the scene's ambient term instead of adding to it.
  if (sky_ && sky_->parameters.illuminates) ambient_ = skyAmbient(*sky_);
  for (const Material& material : scene.materials) {
    materials_.push_back(prepare(material));
    if (material.diffuseMap) {
      texels_.push_back(linearTexels(*material.diffuseMap));
      // Points into the texel vector's heap storage, which stays in place even if texels_ grows
      // and moves that vector.
      materials_.back().texels = texels_.back().data();
    }
  }
  // The default grey goes last, so the scene's own material indices stay valid.
  materials_.push_back(prepare(Material{}));
  // One see-through material in the list, used or not, sends shadow rays down the slower path in
  // transmission().
  anyTranslucent_ = std::any_of(materials_.begin(), materials_.end(),
                                [](const PreparedMaterial& m) { return m.opacity < kOpaqueEnough; });
  // The offset grows with the scene because float spacing does: a radius of 1000 gives 0.01. The
  // floor keeps it above zero for tiny scenes.
  epsilon_ = std::max(1e-5f * float(bvh.scene().radius()), 1e-6f);
}

Vec3 Shader::trace(Ray ray, float frameX, float frameY) const {
  Vec3 colour;
  // The share of light from further back that still reaches the eye. A surface of opacity 0.25
  // adds a quarter of its shade and leaves 0.75 for what lies behind.
  float throughput = 1;
  for (int layer = 0; layer < kMaxLayers; ++layer) {
    Hit hit;
    if (!bvh_.intersect(ray, hit)) {
      // The environment comes before the sky, and the sky before the background.
      if (environment_) return colour + environment_->radianceTowards(ray.direction) * throughput;
      return colour + (sky_ ? skyColour(*sky_, ray.direction) : background_.at(frameX, frameY)) * throughput;
    }
    const PreparedMaterial& material = materials_[bvh_.scene().surfaces[hit.triangle].material];
    if (material.opacity > 0) colour += shadeSurface(ray, hit) * (throughput * material.opacity);
    throughput *= 1 - material.opacity;
    if (throughput < kDarkEnough) return colour;
    // Continues just past this surface, or the next query would find it again.
    ray.tMin = hit.t + epsilon_;
  }
  // After the last layer, whatever lies behind is left out, the background included.
  return colour;
}

Vec3 Shader::shadeSurface(const Ray& ray, const Hit& hit) const {
  const TriangleSurface& surface = bvh_.scene().surfaces[hit.triangle];
  const PreparedMaterial& material = materials_[surface.material];
  // The normal is turned towards the viewer, so either side of a triangle can be lit.
  const Vec3 normal = dot(surface.normal, ray.direction) > 0 ? -surface.normal : surface.normal;
  // Lifted off the surface on the viewer's side, so that shadow rays do not start on the triangle
  // itself.
  const Vec3 point = ray.origin + ray.direction * hit.t + normal * epsilon_;
  const Vec3 diffuse = albedo(material, surface, hit);
  const bool shiny = material.specular.x > 0 || material.specular.y > 0 || material.specular.z > 0;

  Vec3 irradiance = ambient_;
  if (environment_) irradiance += environmentIrradiance(point, normal);
  Vec3 highlight;
  for (size_t i = 0; i < lights_.size(); ++i) {
    LightArrival arrival;
    if (!lights_.arrival(i, point, arrival)) continue;
    const float cosine = dot(normal, arrival.towardsLight);
    // Lights behind the surface are dropped before the costly shadow ray.
    if (cosine <= 0) continue;
    const float visible = lights_[i].castsShadows ? transmission(point, arrival) : 1;
    if (visible <= 0) continue;
    irradiance += arrival.radiance * (cosine * visible);
    if (shiny) {
      // The ray runs away from the eye, so subtracting its direction adds the direction towards
      // the viewer.
      const Vec3 half = normalized(arrival.towardsLight - ray.direction);
      const float facing = std::max(dot(normal, half), 0.0f);
      highlight += arrival.radiance * (std::pow(facing, material.shininess) * visible);
    }
  }
  // The highlight keeps the light's colour times the specular colour, without the diffuse tint.
  return diffuse * irradiance + material.specular * highlight;
}

Vec3 Shader::albedo(const PreparedMaterial& material, const TriangleSurface& surface, const Hit& hit) const {
  if ((!material.texture && !material.procedural) || !surface.hasUvs) return material.diffuse;
  // The first corner's weight is what the other two leave: u = 0.2 and v = 0.3 give 0.5.
  const float w = 1 - hit.u - hit.v;
  // A procedural texture wins over an image when a material has both.
  if (material.procedural) {
    const auto blend = [&](float TextureUv::*field) {
      return surface.uv[0].*field * w + surface.uv[1].*field * hit.u + surface.uv[2].*field * hit.v;
    };
    const TextureUv at{blend(&TextureUv::u), blend(&TextureUv::v), blend(&TextureUv::x), blend(&TextureUv::y),
                       blend(&TextureUv::z)};
    // The formula yields a display colour, so it is converted here, whereas image texels already
    // are linear.
    return linearColour(proceduralColour(*material.procedural, at));
  }
  const float u = surface.uv[0].u * w + surface.uv[1].u * hit.u + surface.uv[2].u * hit.v;
  const float v = surface.uv[0].v * w + surface.uv[1].v * hit.u + surface.uv[2].v * hit.v;
  const auto outside = [](float t, TextureTiling tiling) {
    return tiling == TextureTiling::Crop && (t < 0 || t > 1);
  };
  if (outside(u, material.uTiling) || outside(v, material.vTiling)) return material.diffuse;
  return sampleTexture(*material.texture, material.texels, u, v, material.uTiling, material.vTiling);
}

float Shader::transmission(Vec3 point, const LightArrival& arrival) const {
  // Starts at 0 because the point is already lifted, and ends just short of the light.
  Ray shadow{point, arrival.towardsLight, 0, arrival.distance - epsilon_};
  // Without see-through materials any hit blocks the light, so the cheaper query is enough.
  if (!anyTranslucent_) return bvh_.occluded(shadow) ? 0 : 1;
  float left = 1;
  for (int layer = 0; layer < kMaxShadowLayers; ++layer) {
    Hit hit;
    if (!bvh_.intersect(shadow, hit)) return left;
    // Two surfaces of opacity 0.5 let a quarter through; an opaque one gives 0 and ends the loop.
    left *= 1 - materials_[bvh_.scene().surfaces[hit.triangle].material].opacity;
    if (left < kDarkEnough) return 0;
    shadow.tMin = hit.t + epsilon_;
  }
  // Light that has passed the full number of layers counts as blocked, even if some of it is left.
  return 0;
}

}  // namespace Korb::Render
