/*
 * Works out the colour of a procedural texture at one point. colourAt picks the rule for the
 * texture's kind; most rules yield a weight from 0 to 1, with which twoSlots blends the first slot
 * into the second, while ramps and images choose their colours themselves. Slots lead back into
 * colourAt for a nested texture at the same coordinates, with the depth counted up on the way.
 * Nothing is kept between calls, so equal input gives equal colour.
 */
#include "host/gs/raycast/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "host/gs/raycast/perlin_noise.h"
#include "host/gs/raycast/render_scene.h"

namespace Korb::Render {
namespace {

constexpr int kMaxDepth = 8;  // sub-textures drawn inside one another at most

struct Colour {
  float r = 0, g = 0, b = 0;
};

Colour mix(Colour a, Colour b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float fraction(float t) {
  return t - std::floor(t);
}

float smoothstep(float low, float high, float t) {
  // Equal or reversed limits make a hard step instead of a division by zero.
  if (high <= low) return t < low ? 0.0f : 1.0f;
  const float x = std::clamp((t - low) / (high - low), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

Colour colourAt(const ProceduralTexture& texture, const TextureUv& at, int depth);

Colour slotColour(const ProceduralSlot& slot, const TextureUv& at, int depth) {
  // At the depth limit the slot's plain colour stands in, which also ends the recursion when a
  // texture reaches itself through its slots.
  if (slot.texture && depth < kMaxDepth) return colourAt(*slot.texture, at, depth + 1);
  return {slot.colour[0], slot.colour[1], slot.colour[2]};
}

Colour twoSlots(const ProceduralTexture& t, const TextureUv& at, int depth, float weight) {
  // Both slots are worked out whatever the weight, so each level of nesting can double the work.
  return mix(slotColour(t.first, at, depth), slotColour(t.second, at, depth), weight);
}

// Two squares a unit across each way; soften blends across a band at the edges.
float checkerWeight(const ProceduralTexture& t, float u, float v) {
  const float su = u * 2, sv = v * 2;
  // The parity of the two square indices gives the pattern: u = 0.6, v = 0.1 lies in squares 1 and
  // 0, whose sum is odd, so the second slot shows.
  const bool odd = ((int(std::floor(su)) + int(std::floor(sv))) & 1) != 0;
  float weight = odd ? 1.0f : 0.0f;
  if (t.soften <= 0) return weight;
  const float edge = std::min({fraction(su), 1 - fraction(su), fraction(sv), 1 - fraction(sv)});
  const float band = std::min(t.soften, 0.5f);
  // Both sides reach 0.5 at the edge itself, so the blend has no jump. With soften 0.2 and an edge
  // 0.1 away, an odd square gives 0.75 and an even one 0.25.
  if (edge < band) weight = 0.5f + (weight - 0.5f) * (edge / band);
  return weight;
}

// 0 on a tile, 1 in the mortar; every other row is shifted along by the line shift.
float tileWeight(const ProceduralTexture& t, float u, float v) {
  const float rows = std::max(t.verticalCount, 1e-3f), columns = std::max(t.horizontalCount, 1e-3f);
  const float row = v * rows;
  const float shift = (int(std::floor(row)) & 1) != 0 ? t.lineShift : 0.0f;
  // The gaps lie at the low side of each tile, so a gap of 0.05 makes the first twentieth of the
  // tile mortar.
  const float across = fraction(u * columns + shift), up = fraction(row);
  const bool mortar = across < t.horizontalGap || up < t.verticalGap;
  return mortar ? 1.0f : 0.0f;
}

float noiseValue(const ProceduralTexture& t, Vec3 p) {
  // The phase is added after the scaling, so it counts in feature sizes, not in units of the
  // mapping space.
  const Vec3 q = p * (1 / std::max(t.size, 1e-6f)) + Vec3{0, 0, t.phase};
  // The level count is a float and is cut to a whole number: 3.9 gives three octaves.
  const int octaves = std::clamp(int(t.levels), 1, 10);
  switch (t.noiseType) {
    case 1:
      return fractalNoise(q, octaves) * 0.5f + 0.5f;
    case 2:
      return turbulence(q, octaves);
    default:
      return perlinNoise(q) * 0.5f + 0.5f;
  }
}

// Circular waves from centres laid by the seed within the radius; 0 to 1.
float waveValue(const ProceduralTexture& t, Vec3 p) {
  // The generator starts afresh from the seed at every call, so all points of the texture see the
  // same wave centres.
  std::uint32_t state = std::uint32_t(t.seed) * 2654435761u + 1;
  const auto random = [&state] {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return float(state >> 8) / float(1u << 24);
  };
  const int sets = std::clamp(t.waveSets, 1, 50);
  float sum = 0;
  for (int i = 0; i < sets; ++i) {
    // Braced initialisers run from left to right, which fixes the order of the draws. Changing
    // that order, or the wavelength draw after it, changes the pattern of every seed.
    const Vec3 centre{(random() * 2 - 1) * t.waveRadius, (random() * 2 - 1) * t.waveRadius,
                      (random() * 2 - 1) * t.waveRadius};
    const float wavelength =
        std::max(t.waveLengthMin + random() * (t.waveLengthMax - t.waveLengthMin), 1e-4f);
    sum += std::cos(length(p - centre) * 2 * std::numbers::pi_v<float> / wavelength + t.phase);
  }
  return std::clamp(0.5f + 0.5f * t.amplitude * sum / float(sets), 0.0f, 1.0f);
}

// Rings round the z axis, their radius roughened across and along the grain.
float woodWeight(const ProceduralTexture& t, Vec3 p) {
  const float ring = std::max(t.grainThickness, 1e-6f);
  const float radial = t.radialNoise * perlinNoise(p * (1 / ring) * 0.5f);
  // Squeezing z to a tenth stretches this noise tenfold along the grain.
  const float axial = t.axialNoise * perlinNoise(Vec3{p.x, p.y, p.z * 0.1f} * (1 / ring));
  const float radius = std::hypot(p.x, p.y) / ring + radial + axial;
  // The absolute sine repeats at each whole ring: radius 1 gives weight 0, radius 1.5 gives weight
  // 1.
  return smoothstep(0.3f, 0.7f, std::abs(std::sin(radius * std::numbers::pi_v<float>)));
}

// Veins where a turbulent sine through the stone nears zero.
float marbleWeight(const ProceduralTexture& t, Vec3 p) {
  const float spacing = std::max(t.veinSpacing, 1e-6f);
  // The turbulence moves the veins by up to about two spacings; without it they would be flat
  // sheets across x.
  const float phase = (p.x + 2 * spacing * turbulence(p * (1 / spacing), 4)) / spacing;
  const float distance = std::abs(std::sin(phase * std::numbers::pi_v<float>));
  const float width = std::clamp(t.veinWidth / spacing, 0.0f, 1.0f);
  return 1 - smoothstep(0.0f, std::max(width, 1e-3f), distance);
}

Colour rampColour(const ProceduralTexture& t, const TextureUv& at, int depth) {
  if (t.nodes.empty()) return slotColour(t.first, at, depth);
  // The radial ramp reaches 1 at the middle of each side of the unit square; the corners, at about
  // 1.41, are clamped to 1.
  const float position =
      t.rampType == 0 ? fraction(at.v)
                      : std::clamp(2 * std::hypot(fraction(at.u) - 0.5f, fraction(at.v) - 0.5f), 0.0f, 1.0f);
  const RampNode* below = &t.nodes.front();
  const RampNode* above = &t.nodes.back();
  if (position <= below->position) return slotColour(below->slot, at, depth);
  if (position >= above->position) return slotColour(above->slot, at, depth);
  // The two returns above leave a position strictly between the first and last nodes, so the
  // search finds a pair, provided the nodes are sorted by position.
  for (size_t i = 1; i < t.nodes.size(); ++i) {
    if (t.nodes[i].position >= position) {
      below = &t.nodes[i - 1];
      above = &t.nodes[i];
      break;
    }
  }
  const float span = above->position - below->position;
  // Nodes at 0.2 and 0.6 with position 0.3 give weight 0.25; smooth interpolation then turns that
  // into about 0.16.
  float weight = span > 0 ? (position - below->position) / span : 1.0f;
  // Weight 0 holds the lower node's colour until the next node is reached.
  if (t.interpolation == 0) weight = 0;
  if (t.interpolation >= 2) weight = smoothstep(0, 1, weight);
  return mix(slotColour(below->slot, at, depth), slotColour(above->slot, at, depth), weight);
}

Colour imageColour(const ProceduralTexture& t, const TextureUv& at, int depth) {
  const Texture* image = t.image.get();
  // The buffer must hold four bytes for each pixel before it is indexed; otherwise the first slot
  // is drawn.
  if (image == nullptr || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < size_t(image->width) * size_t(image->height) * 4) {
    return slotColour(t.first, at, depth);
  }
  // The fraction repeats the image in every unit. A tiny negative coordinate can round to a
  // fraction of exactly 1, so the clamp is needed to stay in the row.
  const int x = std::clamp(int(fraction(at.u) * float(image->width)), 0, image->width - 1);
  // Rows run from the top while v runs up, hence the flip; v = 0 gives the full height, which the
  // clamp turns into the last row.
  const int y = std::clamp(int((1 - fraction(at.v)) * float(image->height)), 0, image->height - 1);
  const uint8_t* p = image->rgba.data() + (size_t(y) * size_t(image->width) + size_t(x)) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

Colour colourAt(const ProceduralTexture& t, const TextureUv& at, int depth) {
  const Vec3 solid{at.x, at.y, at.z};
  switch (t.kind) {
    case ProceduralKind::Checker:
      return twoSlots(t, at, depth, checkerWeight(t, at.u, at.v));
    case ProceduralKind::Tile:
      return twoSlots(t, at, depth, tileWeight(t, at.u, at.v));
    case ProceduralKind::Speckle:
      // The narrow fixed band gives specks with nearly sharp edges: noise below 0.62 is ground,
      // above 0.68 figure.
      return twoSlots(t, at, depth, smoothstep(0.62f, 0.68f, noiseValue(t, solid)));
    case ProceduralKind::Noise:
      return twoSlots(t, at, depth, smoothstep(t.thresholdLow, t.thresholdHigh, noiseValue(t, solid)));
    case ProceduralKind::Wave:
      return twoSlots(t, at, depth, waveValue(t, solid));
    case ProceduralKind::Wood:
      return twoSlots(t, at, depth, woodWeight(t, solid));
    case ProceduralKind::Marble:
      return twoSlots(t, at, depth, marbleWeight(t, solid));
    case ProceduralKind::GradientRamp:
      return rampColour(t, at, depth);
    case ProceduralKind::Image:
      return imageColour(t, at, depth);
  }
  // Reached only for a value outside the enumeration, which draws black.
  return {};
}

}  // namespace

Rgb proceduralColour(const ProceduralTexture& texture, const TextureUv& at) {
  const Colour c = colourAt(texture, at, 0);
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

}  // namespace Korb::Render
