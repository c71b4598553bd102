/*
 * Turns a list of triangles into a tree of boxes and walks rays through it. The build works on an
 * index list: it takes a range of triangles, writes it as a leaf, then either keeps it or
 * partitions the range in two and queues both halves. At the end the triangles and their surfaces
 * are rewritten in leaf order, so a leaf needs just a start and a count. The nearest-hit query
 * visits the closer child first and shortens its ray at each hit; the occlusion query stops at the
 * first hit. Both queries leave the tree unchanged.
 */
#include "host/gs/raycast/render_scene_bvh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace Korb::Render {
namespace {

// Sixteen bins give 15 candidate planes per axis, and the cost of a pass grows with the triangle
// count rather than with its square.
constexpr int kBinCount = 16;
// Above this count a node is divided even when the cost estimate sees no gain; a node at the depth
// limit may still hold more.
constexpr uint32_t kMaxLeafSize = 8;
constexpr int kMaxDepth = 60;  // keeps the traversal stack (64 entries) from overflowing
constexpr int kStackSize = 64;

struct Bin {
  Bounds bounds;
  uint32_t count = 0;
};

// An axis of -1 means no plane was found that leaves triangles on both sides.
struct Split {
  int axis = -1;
  int bin = 0;  // triangles in bins [0, bin] go left
  float cost = INFINITY;
};

// A half-open range [begin, end) of the index list and the node it fills. The root has depth 1.
struct BuildTask {
  uint32_t node;
  uint32_t begin;
  uint32_t end;
  int depth;
};

// What the builder keeps per triangle while it sorts them.
struct BuildInput {
  std::vector<Bounds> bounds;
  std::vector<Vec3> centroids;
};

BuildInput buildInput(const std::vector<SceneTriangle>& triangles) {
  BuildInput input;
  input.bounds.resize(triangles.size());
  input.centroids.resize(triangles.size());
  for (size_t i = 0; i < triangles.size(); ++i) {
    const SceneTriangle& tri = triangles[i];
    Bounds b;
    b.grow(tri.v0);
    // Triangles are stored as one corner and two edge vectors, so the other corners are sums.
    b.grow(tri.v0 + tri.e1);
    b.grow(tri.v0 + tri.e2);
    input.bounds[i] = b;
    // This is the middle of the triangle's box, not the mean of its corners.
    input.centroids[i] = (b.lower + b.upper) * 0.5f;
  }
  return input;
}

int binOf(float centroid, float lower, float scale) {
  // The largest centroid lands exactly on kBinCount and has to be clamped: with lower 2 and upper
  // 10 the scale is 2, so a centroid at 10 gives 16, which becomes bin 15.
  return std::clamp(int((centroid - lower) * scale), 0, kBinCount - 1);
}

// Tries the planes between bins on each axis and returns the one with the least sum of half area
// times triangle count over both sides. The parent's area is left out as a common factor, which is
// why build() compares the result with its own half area times count.
Split bestSplit(const BuildInput& input, const uint32_t* index, uint32_t count,
                const Bounds& centroidBounds) {
  Split best;
  for (int axis = 0; axis < 3; ++axis) {
    const float lower = centroidBounds.lower[axis];
    const float extent = centroidBounds.upper[axis] - lower;
    // A flat axis would make the scale infinite; the negated test also skips an extent that is not
    // a number.
    if (!(extent > 0)) continue;
    const float scale = kBinCount / extent;
    std::array<Bin, kBinCount> bins{};
    for (uint32_t i = 0; i < count; ++i) {
      Bin& bin = bins[binOf(input.centroids[index[i]][axis], lower, scale)];
      bin.bounds.grow(input.bounds[index[i]]);
      ++bin.count;
    }
    // Sweep from the right, then from the left: cost of each split between bins.
    std::array<float, kBinCount> rightCost{};
    Bounds right;
    uint32_t rightCount = 0;
    for (int b = kBinCount - 1; b > 0; --b) {
      right.grow(bins[b].bounds);
      rightCount += bins[b].count;
      // Entry b - 1 holds the cost of bins b to 15, the right side of a split after bin b - 1.
      rightCost[b - 1] = right.halfArea() * float(rightCount);
    }
    Bounds left;
    uint32_t leftCount = 0;
    for (int b = 0; b < kBinCount - 1; ++b) {
      left.grow(bins[b].bounds);
      leftCount += bins[b].count;
      // Planes with an empty side are skipped, so the partition in build() gives two non-empty
      // children.
      if (leftCount == 0 || leftCount == count) continue;
      const float cost = left.halfArea() * float(leftCount) + rightCost[b];
      if (cost < best.cost) best = {axis, b, cost};
    }
  }
  return best;
}

}  // namespace

SceneBvh::SceneBvh(TriangleScene scene) : scene_(std::move(scene)) {
  build();
}

void SceneBvh::build() {
  const uint32_t triangleCount = uint32_t(scene_.triangles.size());
  nodes_.clear();
  // An empty node list is how both queries recognise a scene without triangles.
  if (triangleCount == 0) return;
  const BuildInput input = buildInput(scene_.triangles);
  std::vector<uint32_t> index(triangleCount);
  std::iota(index.begin(), index.end(), 0u);
  // A binary tree with at least one triangle in each leaf has at most 2n - 1 nodes.
  nodes_.reserve(size_t(triangleCount) * 2);
  nodes_.push_back({});

  std::vector<BuildTask> tasks{{0, 0, triangleCount, 1}};
  while (!tasks.empty()) {
    const BuildTask task = tasks.back();
    tasks.pop_back();
    depth_ = std::max(depth_, task.depth);
    Bounds bounds, centroidBounds;
    for (uint32_t i = task.begin; i < task.end; ++i) {
      bounds.grow(input.bounds[index[i]]);
      centroidBounds.grow(input.centroids[index[i]]);
    }
    const uint32_t count = task.end - task.begin;
    // Each node starts as a leaf over its whole range, so the early exits below need no further
    // work.
    nodes_[task.node] = {bounds, task.begin, count};
    if (count <= 2 || task.depth >= kMaxDepth) continue;

    const Split split = bestSplit(input, index.data() + task.begin, count, centroidBounds);
    const float leafCost = bounds.halfArea() * float(count);
    uint32_t middle;
    if (split.axis >= 0 && (split.cost < leafCost || count > kMaxLeafSize)) {
      const float lower = centroidBounds.lower[split.axis];
      const float scale = kBinCount / (centroidBounds.upper[split.axis] - lower);
      // The same bin function, lower bound and scale as in bestSplit() must be used here, or
      // rounding could put a triangle on the other side than the one its cost was counted for.
      middle =
          uint32_t(std::partition(index.begin() + task.begin, index.begin() + task.end,
                                  [&](uint32_t i) {
                                    return binOf(input.centroids[i][split.axis], lower, scale) <= split.bin;
                                  }) -
                   index.begin());
    } else if (count > kMaxLeafSize) {
      middle = task.begin + count / 2;  // every centroid in one point: halve the list
    } else {
      continue;
    }
    // Siblings are adjacent, so storing the left index is enough. Nodes are addressed by index
    // because push_back may move them.
    const uint32_t left = uint32_t(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[task.node].first = left;
    nodes_[task.node].count = 0;
    tasks.push_back({left, task.begin, middle, task.depth + 1});
    tasks.push_back({left + 1, middle, task.end, task.depth + 1});
  }

  // Both arrays take the same order, since a hit's triangle number indexes the surfaces as well.
  std::vector<SceneTriangle> triangles(triangleCount);
  std::vector<TriangleSurface> surfaces(triangleCount);
  for (uint32_t i = 0; i < triangleCount; ++i) {
    triangles[i] = scene_.triangles[index[i]];
    surfaces[i] = scene_.surfaces[index[i]];
  }
  scene_.triangles = std::move(triangles);
  scene_.surfaces = std::move(surfaces);
}

namespace {

// A ray prepared for box tests. Zero direction components become tiny ones, so the slab test never
// multiplies zero by infinity.
struct BoxRay {
  Vec3 origin;
  Vec3 inverse;

  explicit BoxRay(const Ray& ray) : origin(ray.origin) {
    for (int axis = 0; axis < 3; ++axis) {
      const float d = ray.direction[axis];
      const float safe = std::fabs(d) > 1e-20f ? d : std::copysign(1e-20f, d);
      // The smallest magnitude of 1e-20 gives an inverse of 1e20, which a float still holds.
      inverse[axis] = 1.0f / safe;
    }
  }
};

// The distance at which the ray enters the box within [tMin, tMax], or infinity when it misses.
inline float enterBox(const Bounds& box, const BoxRay& ray, float tMin, float tMax) {
  const float x0 = (box.lower.x - ray.origin.x) * ray.inverse.x;
  const float x1 = (box.upper.x - ray.origin.x) * ray.inverse.x;
  const float y0 = (box.lower.y - ray.origin.y) * ray.inverse.y;
  const float y1 = (box.upper.y - ray.origin.y) * ray.inverse.y;
  const float z0 = (box.lower.z - ray.origin.z) * ray.inverse.z;
  const float z1 = (box.upper.z - ray.origin.z) * ray.inverse.z;
  // The ray is inside the box from the last slab entered to the first one left. Slabs crossed at 2
  // to 4, 3 to 9 and 1 to 8 give enter 3 and leave 4, a hit. Starting inside the box gives tMin.
  const float enter =
      std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::max(std::min(z0, z1), tMin));
  const float leave =
      std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::min(std::max(z0, z1), tMax));
  return enter <= leave ? enter : INFINITY;
}

// The entry distance is kept so that a pending node can be dropped later without testing its box
// again.
struct StackEntry {
  uint32_t node;
  float enter;
};

}  // namespace

bool SceneBvh::intersect(const Ray& input, Hit& hit) const {
  if (nodes_.empty()) return false;
  // A copy, because its tMax shrinks to the best hit so far. The caller's hit is written only when
  // a triangle is hit.
  Ray ray = input;
  const BoxRay boxRay(ray);
  const BvhNode* nodes = nodes_.data();
  const SceneTriangle* triangles = scene_.triangles.data();
  StackEntry stack[kStackSize];
  int top = 0;
  bool found = false;
  if (enterBox(nodes[0].bounds, boxRay, ray.tMin, ray.tMax) == INFINITY) return false;
  uint32_t current = 0;
  for (;;) {
    const BvhNode& node = nodes[current];
    if (node.count > 0) {
      for (uint32_t i = node.first, end = node.first + node.count; i < end; ++i) {
        float t, u, v;
        if (intersectTriangle(triangles[i], ray, t, u, v)) {
          ray.tMax = t;
          hit = {t, u, v, i};
          found = true;
        }
      }
    } else {
      uint32_t nearChild = node.first, farChild = node.first + 1;
      float nearEnter = enterBox(nodes[nearChild].bounds, boxRay, ray.tMin, ray.tMax);
      float farEnter = enterBox(nodes[farChild].bounds, boxRay, ray.tMin, ray.tMax);
      if (farEnter < nearEnter) {
        std::swap(nearChild, farChild);
        std::swap(nearEnter, farEnter);
      }
      // After the swap, a near child that is missed means that both are missed.
      if (nearEnter != INFINITY) {
        if (farEnter != INFINITY) stack[top++] = {farChild, farEnter};
        current = nearChild;
        continue;
      }
    }
    // Next: the nearest pending node that the ray still reaches before its best hit.
    for (;;) {
      if (top == 0) return found;
      const StackEntry entry = stack[--top];
      // With a hit at 5, a node entered at 7 is dropped along with everything below it.
      if (entry.enter <= ray.tMax) {
        current = entry.node;
        break;
      }
    }
  }
}

bool SceneBvh::occluded(const Ray& ray) const {
  if (nodes_.empty()) return false;
  const BoxRay boxRay(ray);
  const BvhNode* nodes = nodes_.data();
  const SceneTriangle* triangles = scene_.triangles.data();
  uint32_t stack[kStackSize];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const BvhNode& node = nodes[stack[--top]];
    if (enterBox(node.bounds, boxRay, ray.tMin, ray.tMax) == INFINITY) continue;
    if (node.count > 0) {
      for (uint32_t i = node.first, end = node.first + node.count; i < end; ++i) {
        float t, u, v;
        if (intersectTriangle(triangles[i], ray, t, u, v)) return true;
      }
    } else {
      // The right child is pushed first, so the left one is popped first. No sorting by distance
      // is needed, as one hit anywhere settles the answer.
      stack[top++] = node.first + 1;
      stack[top++] = node.first;
    }
  }
  return false;
}

}  // namespace Korb::Render
