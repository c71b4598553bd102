#pragma once
// The scene's triangles under a bounding-volume hierarchy built with the binned surface area
// heuristic, and the two queries the ray caster asks of it: the nearest hit and whether anything at
// all lies along a ray.
#include <cstdint>
#include <vector>

#include "host/gs/raycast/render_triangle_scene.h"

namespace Korb::Render {

struct BvhNode {
  Bounds bounds;
  uint32_t first = 0;  // inner node: the left child (the right one follows it); leaf: first triangle
  uint32_t count = 0;  // triangles of a leaf; 0 for an inner node
};
static_assert(sizeof(BvhNode) == 32);

struct Hit {
  float t = 0;
  float u = 0;  // barycentric weights of the triangle's second and third vertex
  float v = 0;
  uint32_t triangle = 0;  // index into the scene's triangles (in the hierarchy's order)
};

class SceneBvh {
 public:
  // Builds the hierarchy over the scene and reorders its triangles to the leaves' order.
  explicit SceneBvh(TriangleScene scene);

  const TriangleScene& scene() const { return scene_; }
  const std::vector<BvhNode>& nodes() const { return nodes_; }
  int depth() const { return depth_; }

  // The nearest hit between the ray's tMin and tMax.
  bool intersect(const Ray& ray, Hit& hit) const;
  // Whether any triangle lies between the ray's tMin and tMax.
  bool occluded(const Ray& ray) const;

 private:
  void build();

  TriangleScene scene_;
  std::vector<BvhNode> nodes_;
  int depth_ = 0;
};

}  // namespace Korb::Render
