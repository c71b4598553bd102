/*
 * Converts material textures into the procedural textures the renderer uses. A generic texture is
 * a tree of named tables: fromDefinition() reads one table, slotOf() reads its colour slots, and a
 * slot's "SubTexture" leads back into fromDefinition(), so nested textures are built depth first.
 * Wood and marble textures carry typed values, which are copied straight across. The matrix that
 * places a map is read separately by proceduralPlacement().
 */
#include "host/gs/procedural_maps.h"

#include <algorithm>
#include <string>

#include "hostapi/db/gi_texture.h"
#include "hostapi/win/text.h"

namespace Korb::Gs {
namespace {

using Render::ProceduralKind;
using Render::ProceduralSlot;
using Render::ProceduralTexture;

// Ends the recursion between slotOf() and fromDefinition(). The outermost definition is depth 0
// and sub-textures are followed down to depth 8; a slot at that depth keeps just its colour.
constexpr int kMaxDepth = 8;  // as deep as the legacy exchange nests definitions

// A key looked up without regard to case, as the legacy names come.
const NyGiVariant* element(const NyGiVariant& table, const wchar_t* key) {
  // An exact match wins over one that differs in case; failing that, the first match in table
  // order is taken. The result points into the table and lives no longer than it does.
  if (const NyGiVariant* exact = table.getElem(key)) return exact;
  for (int i = 0; i < table.getElemCount(); ++i) {
    const auto* entry = table.elemAt(i);
    if (Korb::equalsNoCase(entry->first, key)) return &entry->second;
  }
  return nullptr;
}

float number(const NyGiVariant& table, const wchar_t* key, float fallback) {
  const NyGiVariant* value = element(table, key);
  // The fallback stands in for a missing key only; a value that is present is converted whatever
  // its type.
  return value != nullptr ? float(value->asDouble()) : fallback;
}

int integer(const NyGiVariant& table, const wchar_t* key, int fallback) {
  const NyGiVariant* value = element(table, key);
  return value != nullptr ? value->asInt() : fallback;
}

// Channels go from 0 to 255 into 0 to 1, so 51 becomes 0.2.
void setColour(ProceduralSlot& slot, const NyCmEntityColor& colour) {
  slot.colour[0] = colour.red() / 255.0f;
  slot.colour[1] = colour.green() / 255.0f;
  slot.colour[2] = colour.blue() / 255.0f;
}

// Declared ahead because this function and slotOf() call each other.
std::shared_ptr<const ProceduralTexture> fromDefinition(const NyGiVariant& definition, TextureFiles& files,
                                                        int depth);

// A slot's table: its "Color", and a "SubTexture" drawn in its place.
ProceduralSlot slotOf(const NyGiVariant* map, TextureFiles& files, int depth,
                      const NyCmEntityColor& fallback) {
  ProceduralSlot slot;
  // Set before anything is read, so a missing map, one that is not a table, or one without "Color"
  // keeps the caller's fallback.
  setColour(slot, fallback);
  if (map == nullptr || map->type() != NyGiVariant::kTable) return slot;
  if (const NyGiVariant* colour = element(*map, L"Color")) setColour(slot, colour->asColor().entityColor());
  // A sub-texture that cannot be read gives null, and the slot is left with its plain colour.
  if (const NyGiVariant* sub = element(*map, L"SubTexture"); sub != nullptr && depth < kMaxDepth)
    slot.texture = fromDefinition(*sub, files, depth + 1);
  return slot;
}

struct KindName {
  const wchar_t* name;
  ProceduralKind kind;
};

// Shader names are matched against this list without regard to case. A kind missing here cannot be
// read from a definition, so a new one needs its entry.
constexpr KindName kKinds[] = {
    {L"Checker", ProceduralKind::Checker}, {L"Tile", ProceduralKind::Tile},
    {L"Speckle", ProceduralKind::Speckle}, {L"Noise", ProceduralKind::Noise},
    {L"Wave", ProceduralKind::Wave},       {L"Wood", ProceduralKind::Wood},
    {L"Marble", ProceduralKind::Marble},   {L"GradientRamp", ProceduralKind::GradientRamp},
    {L"Image", ProceduralKind::Image},
};

void readRamp(const NyGiVariant& definition, ProceduralTexture& t, TextureFiles& files, int depth) {
  t.rampType = integer(definition, L"Type", 0);
  t.interpolation = integer(definition, L"InterpType", 1);
  // Replaces the slot fromDefinition() has already read, because a ramp falls back to white here
  // and not to black.
  t.first = slotOf(element(definition, L"Map1"), files, depth, NyCmEntityColor(255, 255, 255));
  // Nodes count from "Flag1" and end at the first number missing.
  for (int n = 1;; ++n) {
    const NyGiVariant* node = element(definition, (L"Flag" + std::to_wstring(n)).c_str());
    // An entry that is present but not a table ends the list too. With "Flag1", "Flag2" and
    // "Flag4" given, "Flag4" is not read.
    if (node == nullptr || node->type() != NyGiVariant::kTable) break;
    Render::RampNode made;
    // A position outside the ramp moves to its nearer end, so 1.5 becomes 1.
    made.position = std::clamp(number(*node, L"Position", 0), 0.0f, 1.0f);
    // The node's own table doubles as its slot, with "Color" and "SubTexture" beside "Position".
    made.slot = slotOf(node, files, depth, NyCmEntityColor(255, 255, 255));
    t.nodes.push_back(made);
  }
  // Nodes may be numbered in any order of position, so they are sorted here. The sort is stable:
  // two nodes both at 0.5 keep the order of their numbers.
  std::stable_sort(t.nodes.begin(), t.nodes.end(), [](const Render::RampNode& a, const Render::RampNode& b) {
    return a.position < b.position;
  });
}

// Gives null when the definition is not a table, has no "Shader" or names an unknown one. A caller
// has to accept null as no texture.
std::shared_ptr<const ProceduralTexture> fromDefinition(const NyGiVariant& definition, TextureFiles& files,
                                                        int depth) {
  if (definition.type() != NyGiVariant::kTable) return nullptr;
  const NyGiVariant* shader = element(definition, L"Shader");
  if (shader == nullptr) return nullptr;
  const std::wstring name = shader->asString();
  const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                 [&](const KindName& k) { return Korb::equalsNoCase(name, k.name); });
  if (kind == std::end(kKinds)) return nullptr;
  auto t = std::make_shared<ProceduralTexture>();
  t->kind = kind->kind;
  t->first = slotOf(element(definition, L"Map1"), files, depth, NyCmEntityColor(0, 0, 0));
  t->second = slotOf(element(definition, L"Map2"), files, depth, NyCmEntityColor(255, 255, 255));
  // These values are read for every kind, not just the one that uses them, and a missing key takes
  // the fallback given. Case differences in the keys, as in "grainthickness", do not matter to
  // element().
  t->soften = number(definition, L"soften", 0);
  t->horizontalCount = number(definition, L"HorizontalCount", 4);
  t->verticalCount = number(definition, L"VerticalCount", 4);
  t->horizontalGap = number(definition, L"HorizontalGap", 0.05f);
  t->verticalGap = number(definition, L"VerticalGap", 0.05f);
  t->lineShift = number(definition, L"LineShift", 0.5f);
  t->noiseType = integer(definition, L"NoiseType", 0);
  t->size = number(definition, L"Size", 1);
  t->levels = number(definition, L"Levels", 3);
  t->phase = number(definition, L"Phase", 0);
  t->thresholdLow = number(definition, L"ThresholdLow", 0);
  t->thresholdHigh = number(definition, L"ThresholdHigh", 1);
  t->waveSets = integer(definition, L"NumWaveSets", 3);
  t->seed = integer(definition, L"RandomSeed", 0);
  t->waveRadius = number(definition, L"WaveRadius", 10);
  t->waveLengthMin = number(definition, L"WaveLenMin", 0.5f);
  t->waveLengthMax = number(definition, L"WaveLenMax", 2);
  t->amplitude = number(definition, L"Amplitude", 1);
  t->grainThickness = number(definition, L"grainthickness", 1);
  t->radialNoise = number(definition, L"radialNoise", 0);
  t->axialNoise = number(definition, L"axialNoise", 0);
  t->veinSpacing = number(definition, L"VeinSize", 1);
  t->veinWidth = number(definition, L"VeinWidth", 0.25f);
  // Runs after the common slots are read, since it sets the first slot again with its own
  // fallback.
  if (t->kind == ProceduralKind::GradientRamp) readRamp(definition, *t, files, depth);
  // Without a "FileName" the texture is still returned, with its image left as constructed.
  if (t->kind == ProceduralKind::Image) {
    if (const NyGiVariant* file = element(definition, L"FileName"))
      t->image = files.mapTexture(file->asString());
  }
  return t;
}

}  // namespace

std::shared_ptr<const Render::ProceduralTexture> proceduralOf(const NyGiMaterialTexture& texture,
                                                              TextureFiles& files) {
  // A generic texture is settled here even if its definition gives null; it does not go on to the
  // typed cases below.
  if (const auto* generic = NyGiGenericTexture::cast(&texture))
    return fromDefinition(generic->definition(), files, 0);
  auto t = std::make_shared<ProceduralTexture>();
  // The typed textures set only their own fields, so the rest keep the defaults of
  // ProceduralTexture, which may differ from the fallbacks used for definitions.
  if (const auto* wood = NyGiWoodTexture::cast(&texture)) {
    t->kind = ProceduralKind::Wood;
    setColour(t->first, wood->color1().color());
    setColour(t->second, wood->color2().color());
    t->grainThickness = float(wood->grainThickness());
    t->radialNoise = float(wood->radialNoise());
    t->axialNoise = float(wood->axialNoise());
    return t;
  }
  if (const auto* marble = NyGiMarbleTexture::cast(&texture)) {
    t->kind = ProceduralKind::Marble;
    setColour(t->first, marble->stoneColor().color());
    setColour(t->second, marble->veinColor().color());
    t->veinSpacing = float(marble->veinSpacing());
    t->veinWidth = float(marble->veinWidth());
    return t;
  }
  return nullptr;
}

// A "Transform" inside the "Mapper" table of a generic definition takes precedence over the matrix
// of the map's own mapper, entry by entry.
NyGeMatrix3d proceduralPlacement(const NyGiMaterialMap& map) {
  const auto* generic = map.texture() != nullptr ? NyGiGenericTexture::cast(map.texture()) : nullptr;
  const NyGiVariant* mapper = generic != nullptr ? element(generic->definition(), L"Mapper") : nullptr;
  const NyGiVariant* transform = mapper != nullptr ? element(*mapper, L"Transform") : nullptr;
  // Reached with null when the map has no texture, the texture is not generic, or either table is
  // missing; the map's own matrix then applies unchanged.
  if (transform == nullptr || transform->type() != NyGiVariant::kTable) return map.mapper().transform();
  // Starting from the map's own matrix lets missing keys keep its entries: a table holding only
  // "Row0Col3" = 5 changes m(0, 3) and nothing else.
  NyGeMatrix3d m = map.mapper().transform();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Rows and columns count from 0 in the keys, matching the matrix indices, so the last key is
      // "Row3Col3".
      const std::wstring key = L"Row" + std::to_wstring(row) + L"Col" + std::to_wstring(column);
      if (const NyGiVariant* value = element(*transform, key.c_str())) m(row, column) = value->asDouble();
    }
  }
  return m;
}

}  // namespace Korb::Gs
