/*
 * Builds basic shapes as triangle meshes and puts them together into two lit scenes, each with a
 * view that suits it. A shape first lists its vertices in a fixed order and then joins them by
 * index, so the vertex loops and the index formulas have to change together. Meshes name their
 * material by its position in scene.materials, which ties the order of the materials to the last
 * argument of the mesh calls.
 */
#include "host/testkit/render_test_scenes.h"

#include <cmath>

namespace Korb::Testkit {

using Render::Mesh;
using Render::Vec3d;

namespace {

// The corners have to go round the quad, not across it, as it is split along the line from a to c:
// 0, 1, 3, 2 gives the triangles 0, 1, 3 and 0, 3, 2.
void addQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.triangles.push_back({a, b, c});
  mesh.triangles.push_back({a, c, d});
}

Render::Material matte(Render::Rgb diffuse) {
  Render::Material material;
  material.diffuse = diffuse;
  return material;
}

Render::Material glazed(Render::Rgb diffuse, Render::Rgb specular, float shininess) {
  Render::Material material = matte(diffuse);
  material.specular = specular;
  material.shininess = shininess;
  return material;
}

}  // namespace

Mesh boxMesh(Vec3d lower, Vec3d upper, int material) {
  Mesh mesh;
  mesh.material = material;
  // The bits of i pick the corner: 5, binary 101, is upper x, lower y and upper z. The face lists
  // below rely on this numbering.
  for (int i = 0; i < 8; ++i) {
    mesh.vertices.push_back(
        {(i & 1) ? upper.x : lower.x, (i & 2) ? upper.y : lower.y, (i & 4) ? upper.z : lower.z});
  }
  addQuad(mesh, 0, 1, 3, 2);  // bottom
  addQuad(mesh, 4, 6, 7, 5);  // top
  addQuad(mesh, 0, 4, 5, 1);  // y = lower
  addQuad(mesh, 2, 3, 7, 6);  // y = upper
  addQuad(mesh, 0, 2, 6, 4);  // x = lower
  addQuad(mesh, 1, 5, 7, 3);  // x = upper
  return mesh;
}

Mesh groundMesh(double halfSize, double height, int cells, int material) {
  Mesh mesh;
  mesh.material = material;
  // At least one cell is needed, as this and the texture coordinates divide by it. A half size of
  // 12 in 16 cells gives steps of 1.5.
  const double step = 2 * halfSize / cells;
  // Runs up to and including `cells`, since a row of squares has one more point than squares: 16
  // cells make 17 x 17 = 289 vertices.
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      mesh.vertices.push_back({-halfSize + i * step, -halfSize + j * step, height});
      mesh.uvs.push_back({float(i) / float(cells), float(j) / float(cells)});
    }
  }
  // Follows the order of the loops above, row by row: with 16 cells, at(2, 1) is 19.
  const auto at = [&](int i, int j) { return uint32_t(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) addQuad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  }
  return mesh;
}

Mesh sphereMesh(Vec3d centre, double radius, int segments, int rings, int material) {
  Mesh mesh;
  mesh.material = material;
  // The first and last rings gather at the poles, so one triangle of each quad touching a pole has
  // practically no area.
  for (int r = 0; r <= rings; ++r) {
    const double polar = M_PI * r / rings;
    // The last column repeats the place of the first, so s + 1 needs no wrapping when the quads
    // are joined. With 48 segments and 24 rings this makes 49 * 25 = 1225 vertices.
    for (int s = 0; s <= segments; ++s) {
      const double azimuth = 2 * M_PI * s / segments;
      mesh.vertices.push_back(centre + Vec3d{std::sin(polar) * std::cos(azimuth),
                                             std::sin(polar) * std::sin(azimuth), std::cos(polar)} *
                                           radius);
    }
  }
  const auto at = [&](int s, int r) { return uint32_t(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) addQuad(mesh, at(s, r), at(s, r + 1), at(s + 1, r + 1), at(s + 1, r));
  }
  return mesh;
}

Mesh cylinderMesh(Vec3d baseCentre, double radius, double height, int segments, int material) {
  Mesh mesh;
  mesh.material = material;
  // Each segment adds a bottom and a top point, at 2s and 2s + 1. The seam is not doubled here,
  // unlike in the sphere.
  for (int s = 0; s < segments; ++s) {
    const double azimuth = 2 * M_PI * s / segments;
    const Vec3d rim{radius * std::cos(azimuth), radius * std::sin(azimuth), 0};
    mesh.vertices.push_back(baseCentre + rim);
    mesh.vertices.push_back(baseCentre + rim + Vec3d{0, 0, height});
  }
  // The two cap centres follow the rim points: with 48 segments they are 96 and 97.
  const uint32_t bottom = uint32_t(mesh.vertices.size());
  mesh.vertices.push_back(baseCentre);
  mesh.vertices.push_back(baseCentre + Vec3d{0, 0, height});
  for (int s = 0; s < segments; ++s) {
    // The remainder closes the ring: after the last of 48 segments, b goes back to 0.
    const uint32_t a = uint32_t(2 * s), b = uint32_t(2 * ((s + 1) % segments));
    addQuad(mesh, a, b, b + 1, a + 1);
    // The caps take a and b in opposite orders, so that the bottom one faces down and the top one
    // up.
    mesh.triangles.push_back({bottom, b, a});
    mesh.triangles.push_back({bottom + 1, a + 1, b + 1});
  }
  return mesh;
}

Render::RenderScene boxOnGroundScene() {
  Render::RenderScene scene;
  scene.materials.push_back(matte({0.8f, 0.8f, 0.8f}));  // ground
  scene.materials.push_back(matte({0.9f, 0.3f, 0.2f}));  // box
  // The last arguments here and in the next line, 0 and 1, are the places of the materials added
  // above.
  scene.meshes.push_back(groundMesh(10, 0, 1, 0));
  scene.meshes.push_back(boxMesh({-1, -1, 0}, {1, 1, 2}, 1));
  Render::Light light;
  light.kind = Render::LightKind::Point;
  light.position = {6, -6, 4};
  scene.lights.push_back(light);
  scene.background.colour = {0.1f, 0.1f, 0.3f};
  scene.ambient = {0.05f, 0.05f, 0.05f};
  return scene;
}

Render::ViewParameters boxOnGroundView(int width, int height) {
  Render::ViewParameters view;
  view.target = {0, 0, 1};
  // Points from the target towards the viewer, not along the line of sight: the negative x and y
  // put the viewer at the front left, the positive z above.
  view.viewDirection = {-8, -10, 5};
  view.up = {0, 0, 1};
  view.lensLength = 35;
  view.imageWidth = width;
  view.imageHeight = height;
  return view;
}

Render::RenderScene courtyardScene() {
  Render::RenderScene scene;
  scene.materials = {
      matte({0.55f, 0.5f, 0.45f}),                          // 0 paving
      matte({0.85f, 0.8f, 0.7f}),                           // 1 walls
      matte({0.8f, 0.25f, 0.2f}),                           // 2 red
      glazed({0.2f, 0.45f, 0.8f}, {0.6f, 0.6f, 0.6f}, 40),  // 3 blue glaze
      matte({0.3f, 0.7f, 0.3f}),                            // 4 green
  };
  // The shapes come to 3080 triangles: 512 for the ground, 72 for the six boxes, 2304 for the
  // sphere and 192 for the cylinder.
  scene.meshes.push_back(groundMesh(12, 0, 16, 0));
  // Walls stand at the back and on both sides. The front, y = -12, stays open, as courtyardView
  // looks in from there. The side walls end at y = 11, where the back wall begins.
  scene.meshes.push_back(boxMesh({-12, 11, 0}, {12, 12, 4}, 1));
  scene.meshes.push_back(boxMesh({-12, -12, 0}, {-11, 11, 4}, 1));
  scene.meshes.push_back(boxMesh({11, -12, 0}, {12, 11, 3}, 1));
  scene.meshes.push_back(boxMesh({-6, 2, 0}, {-3, 5, 3}, 2));
  scene.meshes.push_back(boxMesh({2, 4, 0}, {4, 6, 1.5}, 4));
  scene.meshes.push_back(boxMesh({-2, -7, 0}, {0, -5, 1}, 2));
  // The centre is as high as the radius, so the sphere just touches the ground.
  scene.meshes.push_back(sphereMesh({2, -1, 2}, 2, 48, 24, 3));
  scene.meshes.push_back(cylinderMesh({-6, -3, 0}, 1.2, 3.5, 48, 4));

  Render::Light lamp;
  lamp.kind = Render::LightKind::Point;
  lamp.position = {-4, -8, 6};
  lamp.colour = {1.0f, 0.9f, 0.75f};
  lamp.intensity = 0.6f;
  scene.lights.push_back(lamp);
  Render::Light spot;
  spot.kind = Render::LightKind::Spot;
  spot.position = {6, -6, 9};
  // Aimed at the sphere: from (6, -6, 9) the axis passes (2.5, -2.5, 2), about 1.6 from its
  // centre, and would meet the ground at (1.5, -1.5).
  spot.direction = {-0.5, 0.5, -1};
  spot.hotspot = 0.6;
  spot.falloff = 0.9;
  spot.intensity = 0.8f;
  scene.lights.push_back(spot);
  scene.sun.on = true;
  // The light travels down and towards +x and +y, so shadows fall away from the viewer of
  // courtyardView.
  scene.sun.direction = {0.4, 0.6, -0.7};
  scene.sun.colour = {1.0f, 0.95f, 0.85f};
  scene.sun.intensity = 0.7f;
  scene.background.kind = Render::BackgroundKind::ThreeColourGradient;
  scene.background.top = {0.25f, 0.45f, 0.8f};
  scene.background.middle = {0.7f, 0.8f, 0.95f};
  scene.background.bottom = {0.9f, 0.9f, 0.85f};
  scene.ambient = {0.15f, 0.15f, 0.17f};
  return scene;
}

Render::ViewParameters courtyardView(int width, int height) {
  Render::ViewParameters view;
  view.target = {0, 0, 1.5};
  view.viewDirection = {-14, -20, 11};
  view.up = {0, 0, 1};
  view.lensLength = 35;
  view.imageWidth = width;
  view.imageHeight = height;
  return view;
}

}  // namespace Korb::Testkit
