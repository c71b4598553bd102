#pragma once
// The procedural kinds whose values are named properties (Checker, Tile, Speckle, Noise, Wave): for
// each, the definition key, legacy parameter id, value type, default and written type code of every
// parameter, in the order the export writes them, and which slots feed "Map1" and "Map2".
#include <cstdint>
#include <span>

namespace Exchange {

enum class ParameterType { Number, Integer, Switch, Colour };

struct ProceduralParameter {
  const wchar_t* key;   // for a colour: its table, "Map1" or "Map2", which holds it under "Color"
  const wchar_t* name;  // the legacy property's name
  std::int32_t id;
  ParameterType type;
  std::uint16_t typeCode;
  double defaultValue;  // numbers and integers; colours take a new colour's, switches are off
};

struct ProceduralKind {
  const wchar_t* shader;
  bool solid;         // XYZ coordinates of its own; else UV coordinates in a holder
  bool subTextures;   // slots 1 and 2
  bool slotsSwapped;  // slot 1 fills "Map2" and slot 2 "Map1"
  bool brickType;     // the tile's own brick type, written before the properties
  std::span<const ProceduralParameter> parameters;
};

// Checker, Tile, Speckle, Noise, Wave.
std::span<const ProceduralKind> proceduralKinds();

}  // namespace Exchange
