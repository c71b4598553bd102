// The triangle scene and its hierarchy: the hierarchy finds what testing every triangle finds.
#include <gtest/gtest.h>

#include <random>

#include "host/gs/raycast/render_scene_bvh.h"
#include "host/testkit/render_test_scenes.h"

using namespace Korb::Render;

namespace {

// Centres lie within 50 of the origin on each axis and corners within 3 of their centre, so the
// triangles are small and spread out. No vertices are shared: triangle i uses 3i to 3i + 2. The
// fixed seed gives the same scene on each run with the same standard library.
RenderScene randomTriangles(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> position(-50, 50);
  std::uniform_real_distribution<double> offset(-3, 3);
  RenderScene scene;
  Mesh mesh;
  for (int i = 0; i < count; ++i) {
    const Vec3d centre{position(random), position(random), position(random)};
    for (int k = 0; k < 3; ++k)
      mesh.vertices.push_back(centre + Vec3d{offset(random), offset(random), offset(random)});
    mesh.triangles.push_back({uint32_t(3 * i), uint32_t(3 * i + 1), uint32_t(3 * i + 2)});
  }
  scene.meshes.push_back(mesh);
  return scene;
}

// The triangles are moved into the hierarchy, so tests read them back through scene(). Hit indices
// refer to that list, which need not be in the order of the meshes.
SceneBvh buildBvh(const RenderScene& scene) {
  TriangleScene triangles;
  EXPECT_EQ(flattenScene(scene, triangles), SceneProblem::None);
  return SceneBvh(std::move(triangles));
}

// The reference answer. The ray is taken by value, so shortening tMax to each hit stays local; a
// later triangle then counts only if it is hit within the remaining length, which leaves the
// nearest one at the end. hit is untouched when nothing is found.
bool bruteForce(const TriangleScene& scene, Ray ray, Hit& hit) {
  bool found = false;
  for (uint32_t i = 0; i < scene.triangles.size(); ++i) {
    float t, u, v;
    if (intersectTriangle(scene.triangles[i], ray, t, u, v)) {
      ray.tMax = t;
      hit = {t, u, v, i};
      found = true;
    }
  }
  return found;
}

// Three independent normal values have no preferred direction, so the result is even over the
// sphere; a point drawn from a cube would favour the corners.
Vec3 randomDirection(std::mt19937& random) {
  std::normal_distribution<float> normal;
  return normalized(Vec3{normal(random), normal(random), normal(random)});
}

}  // namespace

TEST(RendererBvh, NearestHitAgreesWithTestingEveryTriangle) {
  const SceneBvh bvh = buildBvh(randomTriangles(3000, 7));
  std::mt19937 random(11);
  std::uniform_real_distribution<float> position(-80, 80);
  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    Ray ray{{position(random), position(random), position(random)}, randomDirection(random)};
    if (i % 4 == 0) ray.tMax = 30;  // bounded rays, as towards a light
    Hit expected, actual;
    const bool expectHit = bruteForce(bvh.scene(), ray, expected);
    ASSERT_EQ(bvh.intersect(ray, actual), expectHit) << "ray " << i;
    // Without a hit the two Hit values mean nothing and must not be compared.
    if (!expectHit) continue;
    ++hits;
    // Exact equality on purpose: the hierarchy may only skip triangles, not change the distance
    // computed for the one it finds.
    EXPECT_EQ(actual.t, expected.t) << "ray " << i;
    EXPECT_EQ(actual.triangle, expected.triangle) << "ray " << i;
    EXPECT_TRUE(bvh.occluded(ray)) << "ray " << i;
  }
  // Guards against a test that passes because nearly all rays miss.
  EXPECT_GT(hits, 300);  // the rays do meet triangles
}

// Unlike the nearest-hit test this one also checks rays that meet nothing. The random reach of 1
// to 60 puts many triangles beyond the ray's end, where they must not count.
TEST(RendererBvh, OccludedAgreesWithTestingEveryTriangle) {
  const SceneBvh bvh = buildBvh(randomTriangles(2000, 3));
  std::mt19937 random(5);
  std::uniform_real_distribution<float> position(-60, 60);
  std::uniform_real_distribution<float> reach(1, 60);
  for (int i = 0; i < 4000; ++i) {
    const Ray ray{
        {position(random), position(random), position(random)}, randomDirection(random), 0, reach(random)};
    Hit ignored;
    EXPECT_EQ(bvh.occluded(ray), bruteForce(bvh.scene(), ray, ignored)) << "ray " << i;
  }
}

TEST(RendererBvh, LeavesHoldEveryTriangleOnceWithinTheirBounds) {
  const SceneBvh bvh = buildBvh(randomTriangles(100000, 13));
  const std::vector<BvhNode>& nodes = bvh.nodes();
  const TriangleScene& scene = bvh.scene();
  // A binary tree with at most one leaf per triangle has at most 2n - 1 nodes, here 199999.
  EXPECT_LT(nodes.size(), 2 * scene.triangles.size());
  EXPECT_LE(bvh.depth(), 60);
  std::vector<int> seen(scene.triangles.size(), 0);
  for (const BvhNode& node : nodes) {
    // A count of 0 marks an inner node, whose first is then the index of one child, with the other
    // right behind it. In a leaf, first and count give a range of triangles.
    if (node.count == 0) {
      // An inner node holds both children.
      for (uint32_t child : {node.first, node.first + 1}) {
        EXPECT_LE(node.bounds.lower.x, nodes[child].bounds.lower.x);
        EXPECT_GE(node.bounds.upper.z, nodes[child].bounds.upper.z);
      }
      continue;
    }
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
      ++seen[i];
      const SceneTriangle& t = scene.triangles[i];
      // A triangle is stored as one corner and two edges, so the other corners are float sums.
      // They are compared without tolerance: the bounds must cover the rounded sums too.
      for (Vec3 p : {t.v0, t.v0 + t.e1, t.v0 + t.e2}) {
        for (int axis = 0; axis < 3; ++axis) {
          ASSERT_GE(p[axis], node.bounds.lower[axis]);
          ASSERT_LE(p[axis], node.bounds.upper[axis]);
        }
      }
    }
  }
  // A 0 would be a triangle no leaf holds, a 2 one that two leaves share.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
}

// All 100 triangles are the same, so no split by position can part them and the build must still
// come to an end. The ray from z = 5 down to the plane z = 0 hits at t = 5; the one pointing up
// misses.
TEST(RendererBvh, TrianglesInOnePointStillBuildASoundHierarchy) {
  RenderScene scene;
  Mesh mesh;
  for (int i = 0; i < 100; ++i) {
    mesh.vertices.push_back({-1, -1, 0});
    mesh.vertices.push_back({1, -1, 0});
    mesh.vertices.push_back({0, 1, 0});
    mesh.triangles.push_back({uint32_t(3 * i), uint32_t(3 * i + 1), uint32_t(3 * i + 2)});
  }
  scene.meshes.push_back(mesh);
  const SceneBvh bvh = buildBvh(scene);
  Hit hit;
  ASSERT_TRUE(bvh.intersect({{0, 0, 5}, {0, 0, -1}}, hit));
  EXPECT_FLOAT_EQ(hit.t, 5);
  EXPECT_FALSE(bvh.intersect({{0, 0, 5}, {0, 0, 1}}, hit));
}

TEST(RendererTriangleScene, FlattensAroundTheCentreAndCountsWhatIsUsed) {
  RenderScene scene;
  scene.materials.resize(3);
  scene.meshes.push_back(Korb::Testkit::boxMesh({1000, 1000, 0}, {1002, 1004, 6}, 2));
  Mesh mixed = Korb::Testkit::boxMesh({1000, 1000, 0}, {1001, 1001, 1}, -1);
  // Materials given per triangle: the first takes material 2, the rest -1, which stands for the
  // default.
  mixed.triangleMaterials.assign(mixed.triangles.size(), -1);
  mixed.triangleMaterials[0] = 2;
  scene.meshes.push_back(mixed);
  Mesh flat;
  flat.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  flat.triangles = {{0, 1, 2}};
  scene.meshes.push_back(flat);  // no area: left out, but its vertices still place the centre

  TriangleScene out;
  ASSERT_EQ(flattenScene(scene, out), SceneProblem::None);
  // Two boxes of 12 triangles each; the second box therefore starts at index 12.
  EXPECT_EQ(out.triangles.size(), 24u);
  EXPECT_EQ(out.geometryCount, 2u);
  EXPECT_EQ(out.materialCount, 2u);  // material 2 and the default
  EXPECT_EQ(out.surfaces[12].material, 2u);
  EXPECT_EQ(out.surfaces[13].material, 3u);  // the default follows the scene's materials
  // The flat mesh stretches the bounds down to 0, so they run to (1002, 1004, 6) and their centre
  // is (501, 502, 3). The radius is half their diagonal, about 709.
  EXPECT_NEAR(out.origin.x, 501, 1e-9);
  EXPECT_NEAR(out.origin.y, 502, 1e-9);
  EXPECT_NEAR(out.origin.z, 3, 1e-9);
  EXPECT_NEAR(out.radius(), std::sqrt(501.0 * 501 + 502 * 502 + 3 * 3), 1e-3);
}
