// The ray caster's procedural textures at points: where each kind puts its two colours, the ramp's
// nodes, a texture in a slot, an image, and the noise's range and sameness.
#include "host/gs/raycast/procedural_texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/gs/raycast/perlin_noise.h"
#include "host/gs/raycast/render_scene.h"

namespace {

using namespace Korb::Render;

// Evaluates procedural textures at single points and checks which of two colours shows there. Test
// textures have a black first and a white second colour, so weightAt can read one channel as the
// share of the second. Flat patterns are checked at points with known answers, worked out from
// their counts and gaps. Solid patterns, which follow the position in space, are checked mainly
// for range, spread and repeatability, as is the noise.
ProceduralTexture blackAndWhite(ProceduralKind kind) {
  ProceduralTexture t;
  t.kind = kind;
  t.second.colour[0] = t.second.colour[1] = t.second.colour[2] = 1;
  return t;
}

// 0 where the first (black) colour shows, 1 where the second (white), between where they blend.
float weightAt(const ProceduralTexture& t, TextureUv at) {
  // Green stands for all channels, since both colours are grey. The ramp tests rely on this and
  // set only colour[1] of their nodes.
  return proceduralColour(t, at).g;
}

TEST(ProceduralTexture, TwoDimensionalKindsPutTheirColoursWhereTheirPatternSays) {
  ProceduralTexture tile = blackAndWhite(ProceduralKind::Tile);
  tile.horizontalCount = 2;
  tile.verticalCount = 2;
  // Two tiles per unit make cells 0.5 wide. At u = 0.52 the point is 0.52 * 2 = 1.04, so 0.04 into
  // the second cell and within the joint; at 0.3 it is 0.6 into the first, inside the tile.
  tile.horizontalGap = tile.verticalGap = 0.1f;
  // In the second row u = 0.27 gives 0.54, and the shift by 0.5 brings it to 0.04 past a cell
  // edge, into the joint.
  tile.lineShift = 0.5f;
  const struct {
    const char* what;
    // A reference is enough even for the textures made in the list: brace initialisation of an
    // aggregate keeps such temporaries alive as long as the array.
    const ProceduralTexture& texture;
    TextureUv at;
    float weight;
  } cases[] = {
      {"checker, first square", blackAndWhite(ProceduralKind::Checker), {0.25f, 0.25f}, 0},
      {"checker, next square along u", blackAndWhite(ProceduralKind::Checker), {0.75f, 0.25f}, 1},
      {"checker, next along v", blackAndWhite(ProceduralKind::Checker), {0.25f, 0.75f}, 1},
      {"checker, diagonal", blackAndWhite(ProceduralKind::Checker), {0.75f, 0.75f}, 0},
      {"checker repeats", blackAndWhite(ProceduralKind::Checker), {1.25f, -0.75f}, 0},
      {"tile inside a tile", tile, {0.3f, 0.3f}, 0},
      {"tile in the vertical joint", tile, {0.52f, 0.3f}, 1},
      {"tile in the bed joint", tile, {0.3f, 0.52f}, 1},
      // The second row is shifted by half a tile: its joint lies where the first row's tile is.
      {"tile in the shifted row's joint", tile, {0.27f, 0.75f}, 1},
      {"tile, shifted row's tile", tile, {0.52f, 0.75f}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(weightAt(c.texture, c.at), c.weight);
  }
}

TEST(ProceduralTexture, ARampBlendsBetweenItsNodesInOrderOrStepsWithoutInterpolation) {
  ProceduralTexture ramp = blackAndWhite(ProceduralKind::GradientRamp);
  RampNode low, high, middle;
  low.position = 0;
  middle.position = 0.5f;
  middle.slot.colour[1] = 1;
  high.position = 1;
  ramp.nodes = {low, middle, high};  // black, white, black along v
  EXPECT_FLOAT_EQ(weightAt(ramp, {0, 0.0f}), 0);
  EXPECT_FLOAT_EQ(weightAt(ramp, {0, 0.5f}), 1);
  // v = 0.25 is halfway between the nodes at 0 and 0.5, so black and white mix equally.
  EXPECT_NEAR(weightAt(ramp, {0, 0.25f}), 0.5f, 1e-5);
  EXPECT_NEAR(weightAt(ramp, {0, 0.75f}), 0.5f, 1e-5);
  ramp.interpolation = 0;
  EXPECT_FLOAT_EQ(weightAt(ramp, {0, 0.25f}), 0) << "steps hold the node below";
  // The second colour is white here, so a result of 0.5 can only come from the first slot.
  ProceduralTexture none = blackAndWhite(ProceduralKind::GradientRamp);
  none.first.colour[1] = 0.5f;
  EXPECT_FLOAT_EQ(weightAt(none, {0, 0.3f}), 0.5f) << "without nodes the ramp's colour";
}

TEST(ProceduralTexture, ASlotsTextureIsDrawnInItsPlace) {
  auto inner = std::make_shared<ProceduralTexture>(blackAndWhite(ProceduralKind::Tile));
  inner->horizontalCount = inner->verticalCount = 2;
  inner->horizontalGap = inner->verticalGap = 0.1f;
  ProceduralTexture outer = blackAndWhite(ProceduralKind::Checker);
  // The inner texture is read at the same UV as the outer one, not rescaled to the square: u =
  // 0.52 is in the second square and also 0.04 into the inner tile's second cell, hence a joint.
  outer.second.texture = inner;  // the white squares show black tiles in white joints
  const auto finer = std::make_shared<ProceduralTexture>(blackAndWhite(ProceduralKind::Image));
  auto image = std::make_shared<Texture>();
  image->width = 2;
  image->height = 1;
  image->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
  auto pictured = std::make_shared<ProceduralTexture>(blackAndWhite(ProceduralKind::Image));
  pictured->image = image;
  ProceduralTexture withImage = blackAndWhite(ProceduralKind::Checker);
  // The image sits in the first slot, so the points tested must fall in first squares: 0.2, 0.2
  // does, and so does 1.2, 1.2, where both square numbers are 2 and their sum is even.
  withImage.first.texture = pictured;
  EXPECT_FLOAT_EQ(weightAt(outer, {0.25f, 0.25f}), 0) << "the first colour stays";
  EXPECT_FLOAT_EQ(weightAt(outer, {0.52f, 0.25f}), 1) << "a joint of the tiles in a second square";
  EXPECT_FLOAT_EQ(weightAt(outer, {0.75f, 0.25f}), 0) << "a tile in a second square";
  // Red is read because the picture has no green at all, which would make weightAt give 0 in both
  // halves.
  EXPECT_FLOAT_EQ(proceduralColour(withImage, {0.2f, 0.2f}).r, 1) << "the image's left half";
  EXPECT_FLOAT_EQ(proceduralColour(withImage, {1.2f, 1.2f}).r, 1) << "the image repeats";
  EXPECT_FLOAT_EQ(proceduralColour(*finer, {0.2f, 0.2f}).r, 0) << "no image: the first colour";
}

TEST(ProceduralTexture, SolidKindsVaryThroughSpaceWithinTheirColoursAndRepeatThemselves) {
  ProceduralTexture wood = blackAndWhite(ProceduralKind::Wood);
  wood.grainThickness = 1;
  ProceduralTexture marble = blackAndWhite(ProceduralKind::Marble);
  marble.veinSpacing = 2;
  marble.veinWidth = 0.5f;
  ProceduralTexture noise = blackAndWhite(ProceduralKind::Noise);
  noise.size = 0.5f;
  ProceduralTexture speckle = blackAndWhite(ProceduralKind::Speckle);
  speckle.size = 0.25f;
  ProceduralTexture wave = blackAndWhite(ProceduralKind::Wave);
  for (const ProceduralTexture* t : {&wood, &marble, &noise, &speckle, &wave}) {
    SCOPED_TRACE(int(t->kind));
    // Both start at the far end of the range, so the first weight already moves them.
    float low = 1, high = 0;
    for (int i = 0; i < 400; ++i) {
      // UV stays 0 and only the position varies: a 20 x 20 grid in x and y, up to about 7.0 and
      // 5.5, with z cycling through 7 heights.
      const TextureUv at{0, 0, 0.37f * float(i % 20), 0.29f * float(i / 20), 0.11f * float(i % 7)};
      const float w = weightAt(*t, at);
      ASSERT_GE(w, 0);
      ASSERT_LE(w, 1);
      low = std::min(low, w);
      high = std::max(high, w);
      ASSERT_EQ(w, weightAt(*t, at)) << "the same point, the same colour";
    }
    // A texture that gave one flat colour would pass the range checks above but fail here.
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
  }
  // Wood without roughening: the rings alternate at every half ring out from the axis.
  EXPECT_LT(weightAt(wood, {0, 0, 0.0f, 0, 0}), 0.1f);
  // With grainThickness 1 the radius from the z axis decides: 0 is black, 0.5 white and 1 black
  // again. Height 3 changes nothing, as the rings run along z.
  EXPECT_GT(weightAt(wood, {0, 0, 0.5f, 0, 3}), 0.9f);
  EXPECT_LT(weightAt(wood, {0, 0, 0.0f, 1.0f, 3}), 0.1f);
}

TEST(PerlinNoise, IsZeroOnTheLatticeSmoothAndWithinItsRange) {
  // Gradient noise vanishes at whole coordinates, where the offset to the lattice point is zero.
  EXPECT_FLOAT_EQ(perlinNoise({3, 4, 5}), 0);
  float low = 1, high = -1;
  for (int i = 0; i < 2000; ++i) {
    const Vec3 p{0.173f * float(i), 0.311f * float(i % 37), 0.057f * float(i % 101)};
    const float n = perlinNoise(p);
    low = std::min(low, n);
    high = std::max(high, n);
    // The step must outlast float rounding: x reaches about 346, where floats are 0.00003 apart,
    // so 0.0001 still moves the point.
    EXPECT_NEAR(n, perlinNoise(p + Vec3{1e-4f, 0, 0}), 2e-3f) << "continuous";
  }
  EXPECT_GE(low, -1.05f);
  EXPECT_LE(high, 1.05f);
  // The noise must also swing both ways, or a constant 0 would pass.
  EXPECT_LT(low, -0.3f);
  EXPECT_GT(high, 0.3f);
  const float t = turbulence({0.3f, 0.6f, 0.9f}, 4);
  // Unlike the noise itself, turbulence may not go below zero.
  EXPECT_GE(t, 0);
  EXPECT_LE(t, 1);
}

}  // namespace
