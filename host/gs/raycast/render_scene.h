#pragma once
// The scene a render is asked for, as plain data: triangle meshes in world coordinates with their
// materials, the lights, the sun, the background and the ambient term.
//
// Colours are display colours (sRGB), each channel 0 to 1, as a user picks them; the renderer shades
// in linear light and encodes the result for display again, so a background shows exactly the colour
// given. Directions of light are the way the light travels (from the light into the scene).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/gs/raycast/procedural_texture.h"
#include "host/gs/raycast/render_attenuation.h"
#include "host/gs/raycast/render_environment.h"
#include "host/gs/raycast/render_math.h"
#include "host/gs/raycast/sky_model.h"
#include "hostapi/gs/background_image_layout.h"
#include "hostapi/gs/scene_sources.h"

namespace Korb::Render {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Texture coordinates of a vertex: (u, v) of the projection, and the point of the mapping space it
// lies at (x, y, z), which solid procedural textures read.
struct TextureUv {
  float u = 0, v = 0;
  float x = 0, y = 0, z = 0;
};

// An RGBA image with 8 bits a channel, rows from the top down, no padding. Texture coordinates wrap
// around; v grows upward (v = 0 is the bottom row), as drawing materials map them.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// How a texture repeats outside the unit square of its coordinates: again and again, not at all
// (the diffuse colour shows there), its edge pixels stretched, or mirrored every other time.
enum class TextureTiling { Tile, Crop, Clamp, Mirror };

struct Material {
  Rgb diffuse{0.6f, 0.6f, 0.6f};
  std::shared_ptr<const Texture> diffuseMap;  // replaces the diffuse colour where the mesh has UVs
  std::shared_ptr<const ProceduralTexture> diffuseProcedural;  // the same, drawn from its formula
  TextureTiling uTiling = TextureTiling::Tile;
  TextureTiling vTiling = TextureTiling::Tile;
  float opacity = 1;      // 1 opaque, 0 invisible
  Rgb specular{0, 0, 0};  // Blinn highlight colour; black for none
  float shininess = 32;   // Blinn exponent
};

// A triangle mesh. Vertices are in world coordinates; faces may wind either way (both sides are
// shaded). UVs, when given, are one per vertex. The material is an index into the scene's materials,
// -1 for the default grey; per-triangle materials, when given, override it (one per triangle).
struct Mesh {
  std::vector<Vec3d> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
  std::vector<TextureUv> uvs;
  int material = -1;
  std::vector<int> triangleMaterials;
};

enum class LightKind { Point, Spot, Distant };

// Point lights shine from their position; spot lights from their position along their direction,
// full in the hotspot cone and fading to nothing at the falloff cone (both full cone angles in
// radians); distant lights along their direction everywhere. Intensity scales the colour; point and
// spot lights may weaken with distance. Photometric lights (render_web_light.h) shine by their
// candela instead and fall off with the square of the distance.
struct Light {
  LightKind kind = LightKind::Point;
  Vec3d position;
  Vec3d direction{0, 0, -1};
  Rgb colour{1, 1, 1};
  float intensity = 1;
  double hotspot = 0.7;
  double falloff = 0.8;
  bool castsShadows = true;
  bool photometric = false;
  double candela = 0;                              // towards the brightest direction
  double metresPerUnit = 0.0254;                   // the drawing's units, for the fall-off
  std::shared_ptr<const NyGsWebDistribution> web;  // null: the same candela every way
  Attenuation attenuation;
};

// The sun: a distant light that can be switched off.
struct Sun {
  bool on = false;
  Vec3d direction{0, 0, -1};
  Rgb colour{1, 1, 1};
  float intensity = 1;
  bool castsShadows = true;
};

// A solid colour; a gradient of two or three colours along the frame's vertical axis turned by the
// rotation, the middle colour at the horizon; or an image placed on the frame.
enum class BackgroundKind { Solid, TwoColourGradient, ThreeColourGradient, Image };

struct Background {
  BackgroundKind kind = BackgroundKind::Solid;
  Rgb colour{0, 0, 0};  // the solid colour; for images, the screen where no image shows
  Rgb top{0, 0, 0};
  Rgb middle{0, 0, 0};
  Rgb bottom{0, 0, 0};
  float horizon = 0.5f;  // 0 bottom to 1 top
  float rotation = 0;    // degrees, counter-clockwise
  std::shared_ptr<const Texture> image;
  NyGsImagePlacement placement;
};

struct RenderScene {
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<Light> lights;
  Sun sun;
  Background background;
  Rgb ambient{0.1f, 0.1f, 0.1f};     // light that reaches every point, in display terms
  std::optional<SkyParameters> sky;  // shown in place of the background; lights the scene when it illuminates
  std::optional<Environment> environment;  // seen in place of the background, lights the scene
  std::vector<std::wstring> problems;      // what the render leaves out or does otherwise, to tell the user
};

}  // namespace Korb::Render
