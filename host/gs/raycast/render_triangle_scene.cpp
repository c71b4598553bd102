/*
 * Turns a scene's meshes into one flat list of single-precision triangles around a central origin.
 * All meshes are checked first, because the later passes index vertices and materials without
 * tests of their own. The double-precision bounds of the used vertices then fix the origin, and a
 * last pass subtracts it, drops triangles of no area and fills the triangle and surface lists in
 * step. After a refusal the output holds no triangles, though its origin may already be set.
 */
#include "host/gs/raycast/render_triangle_scene.h"

#include <cmath>

namespace Korb::Render {
namespace {

struct DoubleBounds {
  // Starts inside out, so the first point sets both corners and a box that got none reads as
  // empty.
  Vec3d lower{INFINITY, INFINITY, INFINITY};
  Vec3d upper{-INFINITY, -INFINITY, -INFINITY};

  void grow(Vec3d p) {
    lower = {std::min(lower.x, p.x), std::min(lower.y, p.y), std::min(lower.z, p.z)};
    upper = {std::max(upper.x, p.x), std::max(upper.y, p.y), std::max(upper.z, p.z)};
  }
  bool empty() const { return lower.x > upper.x; }
};

SceneProblem checkMesh(const Mesh& mesh, size_t materialCount) {
  if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.vertices.size()) return SceneProblem::BadUvs;
  if (!mesh.triangleMaterials.empty() && mesh.triangleMaterials.size() != mesh.triangles.size()) {
    return SceneProblem::BadMaterialList;
  }
  // -1 asks for the default material: with 3 materials the accepted indices run from -1 to 2.
  const auto badMaterial = [&](int m) { return m < -1 || (m >= 0 && size_t(m) >= materialCount); };
  if (badMaterial(mesh.material)) return SceneProblem::BadMaterial;
  for (int m : mesh.triangleMaterials) {
    if (badMaterial(m)) return SceneProblem::BadMaterial;
  }
  for (const auto& triangle : mesh.triangles) {
    for (uint32_t index : triangle) {
      if (index >= mesh.vertices.size()) return SceneProblem::BadVertexIndex;
    }
  }
  for (const Vec3d& vertex : mesh.vertices) {
    if (!isFinite(vertex)) return SceneProblem::BadCoordinate;
  }
  return SceneProblem::None;
}

// The bounds of the vertices that triangles use, in double precision.
DoubleBounds usedVertexBounds(const RenderScene& scene) {
  DoubleBounds bounds;
  for (const Mesh& mesh : scene.meshes) {
    for (const auto& triangle : mesh.triangles) {
      for (uint32_t index : triangle) bounds.grow(mesh.vertices[index]);
    }
  }
  return bounds;
}

uint32_t materialOf(const Mesh& mesh, size_t triangle, uint32_t defaultMaterial) {
  const int m = mesh.triangleMaterials.empty() ? mesh.material : mesh.triangleMaterials[triangle];
  return m < 0 ? defaultMaterial : uint32_t(m);
}

}  // namespace

double TriangleScene::radius() const {
  if (bounds.empty()) return 0;
  // The larger distance on each axis reaches the farthest corner of the box: x from -3 to 2 counts
  // as 3.
  const auto farthest = [](float a, float b) { return double(std::max(std::fabs(a), std::fabs(b))); };
  return length(Vec3d{farthest(bounds.lower.x, bounds.upper.x), farthest(bounds.lower.y, bounds.upper.y),
                      farthest(bounds.lower.z, bounds.upper.z)});
}

SceneProblem flattenScene(const RenderScene& scene, TriangleScene& out) {
  out = TriangleScene{};
  for (const Mesh& mesh : scene.meshes) {
    if (const SceneProblem problem = checkMesh(mesh, scene.materials.size()); problem != SceneProblem::None) {
      return problem;
    }
  }
  const DoubleBounds extent = usedVertexBounds(scene);
  if (extent.empty()) return SceneProblem::NoTriangles;
  out.origin = (extent.lower + extent.upper) * 0.5;

  // The index one past the last material stands for the default, hence the extra slot in
  // materialUsed.
  const uint32_t defaultMaterial = uint32_t(scene.materials.size());
  std::vector<bool> materialUsed(scene.materials.size() + 1, false);
  for (const Mesh& mesh : scene.meshes) {
    bool meshGaveTriangles = false;
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
      const auto& index = mesh.triangles[t];
      // Subtracting in double before narrowing keeps fine detail far from zero: near 1,000,000 a
      // float moves in steps of 0.0625.
      const Vec3 a = toFloat(mesh.vertices[index[0]] - out.origin);
      const Vec3 b = toFloat(mesh.vertices[index[1]] - out.origin);
      const Vec3 c = toFloat(mesh.vertices[index[2]] - out.origin);
      const SceneTriangle triangle{a, b - a, c - a};
      const Vec3 normal = cross(triangle.e1, triangle.e2);
      // The negated test also drops a triangle whose normal has a NaN length.
      if (!(length(normal) > 0)) continue;

      TriangleSurface surface{
          normalized(normal), materialOf(mesh, t, defaultMaterial), {}, !mesh.uvs.empty()};
      if (surface.hasUvs) {
        for (int k = 0; k < 3; ++k) surface.uv[k] = mesh.uvs[index[k]];
      }
      out.triangles.push_back(triangle);
      out.surfaces.push_back(surface);
      out.bounds.grow(a);
      out.bounds.grow(b);
      out.bounds.grow(c);
      materialUsed[surface.material] = true;
      meshGaveTriangles = true;
    }
    if (meshGaveTriangles) ++out.geometryCount;
  }
  if (out.triangles.empty()) return SceneProblem::NoTriangles;
  for (bool used : materialUsed) out.materialCount += used ? 1 : 0;
  return SceneProblem::None;
}

}  // namespace Korb::Render
