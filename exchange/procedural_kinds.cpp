/*
 * Holds the constant tables that drive the export of five texture kinds. Each kind points to its
 * parameter rows, and exportParameters walks them in table order, taking a value from the
 * definition by key and writing it under the legacy name and id. A key the definition lacks is
 * skipped, so the defaults here are not written in its place. The value type picks the reader and
 * the value object, while for numbers and integers the type code is passed on as it stands.
 */
#include "exchange/procedural_kinds.h"

namespace Exchange {
namespace {

using T = ParameterType;

// The first row reads the colour under Map1's "Color" and writes it as "color1" with id 1 and type
// code 2. Row order is write order, not id order: "soften" has id 0 and comes last.
constexpr ProceduralParameter kChecker[] = {
    {L"Map1", L"color1", 1, T::Colour, 2, 0},
    {L"Map2", L"color2", 2, T::Colour, 2, 0},
    {L"soften", L"soften", 0, T::Number, 0, 0.0},
};

// Id 14 carries nothing; the column and row changes are numbers with the integers' type code.
constexpr ProceduralParameter kTile[] = {
    {L"HorizontalCount", L"HorizontalCount", 2, T::Number, 0, 1.0},
    {L"VerticalCount", L"VerticalCount", 3, T::Number, 0, 1.0},
    {L"ColorVariance", L"ColorVariance", 4, T::Number, 0, 0.0},
    {L"VerticalGap", L"VerticalGap", 5, T::Number, 0, 0.0},
    {L"HorizontalGap", L"HorizontalGap", 6, T::Number, 0, 0.0},
    {L"LineShift", L"LineShift", 7, T::Number, 0, 0.0},
    {L"RandomShift", L"RandomShift", 8, T::Number, 0, 0.0},
    {L"Holes", L"Holes", 9, T::Integer, 1, 0},
    {L"RandomSeed", L"RandomSeed", 10, T::Integer, 1, 0},
    {L"LockGapSymmetry", L"LockGapSymmetry", 11, T::Integer, 1, 0},
    {L"FadeVariance", L"FadeVariance", 12, T::Number, 0, 0.0},
    {L"EdgeRoughness", L"EdgeRoughness", 13, T::Number, 0, 0.0},
    {L"UseRowEdit", L"UseRowEdit", 15, T::Switch, 4, 0},
    {L"UseColumnEdit", L"UseColumnEdit", 16, T::Switch, 4, 0},
    {L"PerColumn", L"PerColumn", 19, T::Integer, 1, 0},
    {L"PerRow", L"PerRow", 20, T::Integer, 1, 0},
    {L"ChangeColumn", L"ChangeColumn", 18, T::Number, 1, 1.0},
    {L"ChangeRow", L"ChangeRow", 17, T::Number, 1, 1.0},
    {L"BrickType", L"BrickType", 21, T::Integer, 1, 0},
    {L"Map1", L"TileColor", 1, T::Colour, 2, 0},
    {L"Map2", L"MortarColor", 0, T::Colour, 2, 0},
};

constexpr ProceduralParameter kSpeckle[] = {
    {L"Map1", L"color1", 1, T::Colour, 2, 0},
    {L"Map2", L"color2", 2, T::Colour, 2, 0},
    {L"Size", L"Size", 0, T::Number, 0, 0.0},
};

// Ids 2 to 5 carry nothing.
constexpr ProceduralParameter kNoise[] = {
    {L"NoiseType", L"NoiseType", 11, T::Integer, 1, 0},
    {L"Size", L"Size", 6, T::Number, 0, 1.0},
    {L"Map1", L"color1", 0, T::Colour, 2, 0},
    {L"Map2", L"color2", 1, T::Colour, 2, 0},
    {L"ThresholdLow", L"ThresholdLow", 9, T::Number, 0, 0.0},
    {L"ThresholdHigh", L"ThresholdHigh", 10, T::Number, 0, 0.0},
    {L"Levels", L"Levels", 8, T::Number, 0, 0.0},
    {L"Phase", L"Phase", 7, T::Number, 0, 0.0},
};

// The wave's integers carry the numbers' type code.
constexpr ProceduralParameter kWave[] = {
    {L"NumWaveSets", L"NumWaveSets", 0, T::Integer, 0, 0},
    {L"WaveRadius", L"WaveRadius", 1, T::Number, 0, 0.0},
    {L"WaveLenMin", L"WaveLenMin", 2, T::Number, 0, 0.0},
    {L"WaveLenMax", L"WaveLenMax", 3, T::Number, 0, 0.0},
    {L"Amplitude", L"Amplitude", 4, T::Number, 0, 0.0},
    {L"Phase", L"Phase", 5, T::Number, 0, 0.0},
    {L"Distribution", L"Distribution", 6, T::Integer, 0, 0},
    {L"RandomSeed", L"RandomSeed", 7, T::Integer, 0, 0},
    {L"Map1", L"color1", 8, T::Colour, 2, 0},
    {L"Map2", L"color2", 9, T::Colour, 2, 0},
};

// Position matters: the export functions pick their kind by fixed index, Checker 0 to Wave 4, so a
// kind inserted in the middle would shift the later ones onto wrong tables. The flags are solid,
// subTextures, slotsSwapped and brickType, in that order; Tile alone has the last two.
constexpr ProceduralKind kKinds[] = {
    {L"Checker", false, true, false, false, kChecker}, {L"Tile", false, true, true, true, kTile},
    {L"Speckle", true, false, false, false, kSpeckle}, {L"Noise", true, true, false, false, kNoise},
    {L"Wave", true, false, false, false, kWave},
};

}  // namespace

std::span<const ProceduralKind> proceduralKinds() {
  return kKinds;
}

}  // namespace Exchange
