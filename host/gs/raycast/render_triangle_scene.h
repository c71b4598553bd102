#pragma once
// The scene's triangles as the ray caster stores them: every mesh flattened into one list, in single
// precision relative to the centre of the scene, each triangle with its edges precomputed for the
// intersection test and its shading data beside it.
#include <cstdint>
#include <vector>

#include "host/gs/raycast/render_math.h"
#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {

// What the intersection test reads: one vertex and the two edges from it.
struct SceneTriangle {
  Vec3 v0, e1, e2;
};

// What shading reads of a triangle.
struct TriangleSurface {
  Vec3 normal;        // unit geometric normal (cross of the edges)
  uint32_t material;  // index into the scene's materials; the count of materials means the default
  TextureUv uv[3];    // the vertices' texture coordinates
  bool hasUvs;        // false: the mesh gave none, and textures do not apply
};

struct TriangleScene {
  Vec3d origin;  // subtracted from every vertex
  Bounds bounds;
  std::vector<SceneTriangle> triangles;
  std::vector<TriangleSurface> surfaces;  // one per triangle, same order
  uint64_t geometryCount = 0;             // meshes that gave at least one triangle
  uint64_t materialCount = 0;             // distinct materials the triangles use

  // The distance from the origin that holds every triangle.
  double radius() const;
};

enum class SceneProblem {
  None,
  NoTriangles,      // nothing to render
  BadVertexIndex,   // a triangle names a vertex the mesh does not have
  BadCoordinate,    // a vertex that is not finite
  BadMaterial,      // a material index outside the scene's materials
  BadUvs,           // UVs given, but not one per vertex
  BadMaterialList,  // per-triangle materials given, but not one per triangle
};

// Flattens the scene's meshes. Triangles of no area are left out (no ray can hit them).
SceneProblem flattenScene(const RenderScene& scene, TriangleScene& out);

// Whether the ray hits the triangle between its tMin and tMax; on a hit gives its distance and the
// barycentric coordinates of the point (weights of the second and third vertex).
inline bool intersectTriangle(const SceneTriangle& tri, const Ray& ray, float& t, float& u, float& v) {
  const Vec3 p = cross(ray.direction, tri.e2);
  const float det = dot(tri.e1, p);
  if (det == 0) return false;
  const float inverse = 1.0f / det;
  const Vec3 s = ray.origin - tri.v0;
  u = dot(s, p) * inverse;
  if (u < 0 || u > 1) return false;
  const Vec3 q = cross(s, tri.e1);
  v = dot(ray.direction, q) * inverse;
  if (v < 0 || u + v > 1) return false;
  t = dot(tri.e2, q) * inverse;
  return t > ray.tMin && t < ray.tMax;
}

}  // namespace Korb::Render
