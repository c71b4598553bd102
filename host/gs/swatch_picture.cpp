/*
 * Renders a preview of a material: a unit ball wearing it in front of a checkered board, lit by
 * one distant light. The scene is built from an appearance, whose image or procedural map is
 * fitted to the ball by its real-world size. Mesh and material order matter, since the ball uses
 * material 0 and the board material 1.
 */
#include "host/gs/swatch_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "host/db/material_channel_record.h"
#include "host/gs/procedural_maps.h"
#include "host/gs/quiet_render_monitor.h"
#include "host/gs/raycast/renderer.h"
#include "host/gs/texture_files.h"
#include "hostapi/db/material.h"

namespace Korb::Gs {
namespace {

using torvelin::platform::assets::Appearance;

// The ball stands for one of 36 inches across, so that a texture of a real-world size repeats on
// it as often as it would on such an object.
constexpr double kBallInches = 36;
// Fine enough that the ray caster's flat facets do not show at 256 pixels.
constexpr int kBallColumns = 160;
constexpr int kBallRows = 80;

float unit(double value) {
  return float(std::clamp(value, 0.0, 1.0));
}

// Copies of a texture round the ball (u) and from pole to pole (v).
double repeatsOver(double spanInches, double textureInches) {
  // A texture without a real size is laid once over the whole span.
  return textureInches > 0 ? spanInches / textureInches : 1.0;
}

Render::Mesh ball(const Appearance& look) {
  // Round the equator is about 113.1 inches, so a texture 12 inches wide repeats about 9.4 times.
  // From pole to pole is half that way, about 56.5 inches.
  const double repeatsU = repeatsOver(std::numbers::pi * kBallInches, look.diffuseTexture.realWidth);
  const double repeatsV = repeatsOver(std::numbers::pi * kBallInches / 2, look.diffuseTexture.realHeight);
  Render::Mesh mesh;
  for (int row = 0; row <= kBallRows; ++row) {
    const double theta = std::numbers::pi * row / kBallRows;  // from the top pole
    // The last column lies where the first does but has its own vertices, because u is 0 on one
    // side of the seam and the full repeat count on the other.
    for (int column = 0; column <= kBallColumns; ++column) {
      const double phi = 2 * std::numbers::pi * column / kBallColumns;
      mesh.vertices.push_back(
          {std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)});
      // v grows upwards, from 0 at the bottom pole to the repeat count at the top.
      mesh.uvs.push_back(
          {float(repeatsU * column / kBallColumns), float(repeatsV * (1.0 - double(row) / kBallRows))});
    }
  }
  // Each row holds 161 vertices, so row 1 starts at index 161.
  const auto at = [](int row, int column) { return uint32_t(row * (kBallColumns + 1) + column); };
  for (int row = 0; row < kBallRows; ++row) {
    for (int column = 0; column < kBallColumns; ++column) {
      // Both triangles of a cell run counter-clockwise seen from outside, so their normals point
      // away from the ball.
      mesh.triangles.push_back({at(row, column), at(row + 1, column), at(row + 1, column + 1)});
      mesh.triangles.push_back({at(row, column), at(row + 1, column + 1), at(row, column + 1)});
    }
  }
  mesh.material = 0;
  return mesh;
}

// Two squares each way, large enough that filtering keeps their edges sharp.
std::shared_ptr<const Render::Texture> checker() {
  constexpr int kSquare = 16;
  auto texture = std::make_shared<Render::Texture>();
  texture->width = texture->height = 2 * kSquare;
  for (int y = 0; y < texture->height; ++y) {
    for (int x = 0; x < texture->width; ++x) {
      // Squares alternate by the parity of their column plus row: pixel (20, 3) lies in square (1,
      // 0), an odd sum, and is the darker grey.
      const uint8_t grey = ((x / kSquare + y / kSquare) % 2) == 0 ? 200 : 120;
      texture->rgba.insert(texture->rgba.end(), {grey, grey, grey, 255});
    }
  }
  return texture;
}

Render::Mesh backdrop() {
  // Twice this is 2.4, the field height of the view, so in the parallel view the board just fills
  // the picture whatever its depth.
  constexpr double half = 1.2;
  constexpr double depth = -1.5;
  constexpr float tiles = 4;  // checks of two squares each way
  Render::Mesh mesh;
  mesh.vertices = {{-half, -half, depth}, {half, -half, depth}, {half, half, depth}, {-half, half, depth}};
  // Four copies of a texture two squares wide make eight squares across, each 0.3 units.
  mesh.uvs = {{0, 0}, {tiles, 0}, {tiles, tiles}, {0, tiles}};
  mesh.triangles = {{0, 1, 2}, {0, 2, 3}};
  mesh.material = 1;
  return mesh;
}

Render::Material materialOf(const Appearance& look, TextureFiles& textures) {
  Render::Material material;
  material.diffuse = {unit(look.diffuse[0]), unit(look.diffuse[1]), unit(look.diffuse[2])};
  material.opacity = unit(look.opacity);
  if (look.diffuseTexture.present())
    material.diffuseMap = textures.assetTexture(look.diffuseTexture.fileName);
  // Keeps a highlight on even the dullest material: reflectance 0 gives 0.15, 0.5 gives 0.45 and 1
  // gives 0.75.
  const float highlight = 0.15f + 0.6f * unit(look.reflectance);
  material.specular = {highlight, highlight, highlight};
  material.shininess = 48;
  return material;
}

// An asset converted from a material's channels shows a procedural diffuse map as a render does:
// (u, v) round the ball in inches and the ball's own points in inches, placed by the map.
void drawProcedural(const Appearance& look, TextureFiles& textures, Render::Mesh& ball,
                    Render::Material& material) {
  NyDbMaterial channels;
  std::wstring problem;
  // Without channels that can be applied, the ball keeps the colour, image map and texture
  // coordinates it already has.
  if (look.channels.is_null() ||
      NyDbMaterialChannelRecord::apply(channels, look.channels, problem) != Korb::eOk) {
    return;
  }
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  channels.getDiffuse(colour, map);
  if ((channels.channelFlags() & NyDbMaterial::kUseDiffuse) == 0 ||
      map.source() != NyGiMaterialMap::kProcedural || map.texture() == nullptr) {
    return;
  }
  material.diffuseProcedural = proceduralOf(*map.texture(), textures);
  const NyGeMatrix3d m = proceduralPlacement(map);
  for (size_t i = 0; i < ball.vertices.size(); ++i) {
    Render::TextureUv& uv = ball.uvs[i];
    const Render::Vec3d& v = ball.vertices[i];
    // The ball's radius of 1 becomes 18 inches, so its top point is (0, 18, 0) before the map's
    // transform.
    const NyGePoint3d solid =
        m * NyGePoint3d(v.x * kBallInches / 2, v.y * kBallInches / 2, v.z * kBallInches / 2);
    const double u = uv.u * std::numbers::pi * kBallInches, w = uv.v * std::numbers::pi * kBallInches / 2;
    // The first two values place a flat pattern, the last three a solid one that runs through the
    // ball.
    uv = {float(m(0, 0) * u + m(0, 1) * w + m(0, 3)), float(m(1, 0) * u + m(1, 1) * w + m(1, 3)),
          float(solid.x), float(solid.y), float(solid.z)};
  }
}

Render::RenderScene swatchScene(const Appearance& look) {
  TextureFiles textures;
  Render::RenderScene scene;
  scene.meshes = {ball(look), backdrop()};
  scene.materials.push_back(materialOf(look, textures));
  // Must follow the two steps above, since it changes the ball's coordinates and its material in
  // place.
  drawProcedural(look, textures, scene.meshes[0], scene.materials[0]);
  Render::Material board;
  board.diffuseMap = checker();
  scene.materials.push_back(board);
  Render::Light key;
  key.kind = Render::LightKind::Distant;
  key.direction = {0.55, -0.6, -0.6};
  key.intensity = 1.1f;
  key.castsShadows = false;
  scene.lights.push_back(key);
  scene.ambient = {0.3f, 0.3f, 0.3f};
  scene.background.colour = {0.35f, 0.35f, 0.35f};
  return scene;
}

}  // namespace

Render::RenderImage renderSwatchPicture(const Appearance& look, int side) {
  Render::RenderImage image(side, side);
  if (image.empty()) return image;
  Render::RenderRequest request;
  request.scene = swatchScene(look);
  request.view.viewDirection = {0, 0, 4};
  request.view.perspective = false;
  // The ball is 2 units across, which leaves a margin of 0.2 above and below it.
  request.view.fieldHeight = 2.4;
  request.view.imageWidth = side;
  request.view.imageHeight = side;
  request.settings.level = 5;
  request.settings.threadCount = 2;
  // The target refers to the image's own pixels, so the image has to stay in place until the
  // render has ended.
  request.target = image.target();
  Render::Renderer renderer;
  QuietMonitor monitor;
  // A partly rendered picture is dropped, and the caller gets an empty image instead.
  if (Render::renderAndWait(renderer, std::move(request), monitor) != kRenderFinished) return {};
  return image;
}

}  // namespace Korb::Gs
