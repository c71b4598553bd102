#pragma once
// The procedural textures the ray caster draws, as plain data, and their colour at a point. The
// two-dimensional kinds (checker, tile, gradient ramp, image) read the projection's (u, v); the solid
// kinds (noise, speckle, wave, wood, marble) read the point of the mapping space (x, y, z), so they
// run on through an object as through a block of the stuff. A slot holds a colour, or a texture
// drawn there in its place at the same coordinates. Colours are display colours.
#include <memory>
#include <vector>

#include "host/gs/raycast/render_math.h"

namespace Korb::Render {

struct Rgb;
struct Texture;
struct TextureUv;

struct ProceduralTexture;

struct ProceduralSlot {
  float colour[3] = {0, 0, 0};
  std::shared_ptr<const ProceduralTexture> texture;  // drawn in place of the colour when given
};

enum class ProceduralKind { Checker, Tile, Speckle, Noise, Wave, Wood, Marble, GradientRamp, Image };

// A node of a gradient ramp: where it lies from 0 to 1, and its colour.
struct RampNode {
  float position = 0;
  ProceduralSlot slot;
};

struct ProceduralTexture {
  ProceduralKind kind = ProceduralKind::Checker;
  // Checker: the two squares. Tile: tile and mortar. Speckle, noise, wave: ground and figure. Wood:
  // early and late wood. Marble: stone and vein.
  ProceduralSlot first, second;
  float soften = 0;  // checker: the blend band at square edges, as a part of a square
  // Tile: tiles across and up one unit, the gaps as parts of a tile, every other row shifted by.
  float horizontalCount = 4, verticalCount = 4, horizontalGap = 0.05f, verticalGap = 0.05f, lineShift = 0.5f;
  // Noise: 0 plain, 1 fractal, 2 turbulence; the feature size, the levels of the fractal kinds, the
  // phase (a shift through the noise) and the thresholds between which the colours blend.
  int noiseType = 0;
  float size = 1, levels = 3, phase = 0, thresholdLow = 0, thresholdHigh = 1;
  // Wave: circular waves from centres within the radius, of lengths between the two, of an
  // amplitude, laid by the seed.
  int waveSets = 3, seed = 0;
  float waveRadius = 10, waveLengthMin = 0.5f, waveLengthMax = 2, amplitude = 1;
  // Wood: the rings' width round the z axis and their roughening; marble: vein spacing and width.
  float grainThickness = 1, radialNoise = 0, axialNoise = 0;
  float veinSpacing = 1, veinWidth = 0.25f;
  // Gradient ramp: 0 along v, any other across from the centre; 0 steps, else blends between nodes.
  int rampType = 0, interpolation = 1;
  std::vector<RampNode> nodes;           // by position
  std::shared_ptr<const Texture> image;  // Image; none: the first slot's colour
};

// The display colour of the texture at the coordinates, each channel 0 to 1.
Rgb proceduralColour(const ProceduralTexture& texture, const TextureUv& at);

}  // namespace Korb::Render
