// The exporter's generic procedural textures: the kind named by "Shader" as its legacy object in the
// entry, its parameters as named properties, coordinates from "Mapper", and its sub-textures as
// entries of their own tied by numbered slots.
#include <algorithm>
#include <cwctype>
#include <string>

#include "exchange/legacy_com.h"
#include "exchange/mapper_variant.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/named_properties.h"
#include "exchange/procedural_kinds.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/gi_variant.h"

using namespace Exchange;

namespace {

// Wood and marble share one legacy map type; the class id records which of the two it is.
constexpr LONG kWoodClassId = 532;
constexpr LONG kMarbleClassId = 528;

// This form of std::equal also compares lengths, so "wood" matches "Wood" but "Woo" does not.
bool sameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// Null when either the map's table or its "Color" is missing; the callers take null to mean that
// the colour is not written.
const NyGiVariant* colourOf(const NyGiVariant& definition, const wchar_t* map) {
  const NyGiVariant* table = definition.getElem(map);
  return table ? table->getElem(L"Color") : nullptr;
}

// The definition's mapper, or the host's default one when it has none that converts.
NyGiMapper mapperOf(const NyGiVariant& definition) {
  NyGiMapper mapper;
  mapperFromVariant(definition.getElem(L"Mapper"), mapper);
  return mapper;
}

// The braced form, 38 characters and a terminator, which is how a slot names its sub-texture's
// entry.
std::wstring guidText(const GUID& guid) {
  wchar_t text[kGuidTextCapacity];
  StringFromGUID2(guid, text, kGuidTextCapacity);
  return text;
}

// One parameter row, when the definition holds its key.
HRESULT addParameter(const ProceduralParameter& p, const NyGiVariant& definition, INamedPropertyList* list,
                     bool& added) {
  // Colours sit one level down, in the map's table; the other types are direct elements of the
  // definition. A missing value returns S_OK with added left false, so the caller can tell a
  // skipped row from a written one.
  const NyGiVariant* value =
      p.type == ParameterType::Colour ? colourOf(definition, p.key) : definition.getElem(p.key);
  if (!value) return S_OK;
  added = true;
  switch (p.type) {
    case ParameterType::Number:
      return addNamedFloatProperty(p.name, list, float(value->asDouble()), std::uint32_t(p.id), p.typeCode);
    case ParameterType::Integer:
      return addNamedIntProperty(p.name, list, value->asInt(), std::uint32_t(p.id), p.typeCode);
    case ParameterType::Switch:
      return addNamedBoolProperty(p.name, list, value->asBoolean(), std::uint32_t(p.id));
    default:
      // Colour is the one type left for the default. Switches and colours take their type codes
      // from the helpers, not from p.typeCode.
      return addNamedColorProperty(p.name, list, value->asColor(), std::uint32_t(p.id));
  }
}

}  // namespace

// Writes the kind's table into the texture's own parameter list. The result is that of the last
// row written, or S_OK when the definition has none of the keys. The first failing row ends the
// loop, and the rows before it stay in the list.
template <class Kind>
HRESULT CMaterialXmlExporter::exportParameters(const ProceduralKind& kind, const NyGiVariant& definition,
                                               Kind* texture) {
  const CComPtr<INamedPropertyList> list = optional(texture, &Kind::get_Parameters);
  if (!list) return E_FAIL;
  // Compiled in only for interfaces that have put_BrickType. For the tile the value is written
  // twice: here on the object, and again by its table row as a named property with id 21.
  if constexpr (requires { texture->put_BrickType(0); }) {
    if (const NyGiVariant* brickType = definition.getElem(L"BrickType"))
      check(texture, texture->put_BrickType(brickType->asInt()));
  }
  HRESULT last = S_OK;
  for (const ProceduralParameter& p : kind.parameters) {
    bool added = false;
    const HRESULT hr = addParameter(p, definition, list, added);
    if (FAILED(hr)) return hr;
    if (added) last = hr;
  }
  return last;
}

// The index must match the kind's position in the table behind proceduralKinds; the same holds for
// the four functions below.
HRESULT CMaterialXmlExporter::ExportCheckerTexture(const NyGiVariant& definition, ICheckerTexture* texture) {
  return exportParameters(proceduralKinds()[0], definition, texture);
}
HRESULT CMaterialXmlExporter::ExportTileTexture(const NyGiVariant& definition, ITileTexture* texture) {
  return exportParameters(proceduralKinds()[1], definition, texture);
}
HRESULT CMaterialXmlExporter::ExportSpeckleTexture(const NyGiVariant& definition, ISpeckleTexture* texture) {
  return exportParameters(proceduralKinds()[2], definition, texture);
}
HRESULT CMaterialXmlExporter::ExportNoiseTexture(const NyGiVariant& definition, INoiseTexture* texture) {
  return exportParameters(proceduralKinds()[3], definition, texture);
}
HRESULT CMaterialXmlExporter::ExportWaveTexture(const NyGiVariant& definition, IWaveTexture* texture) {
  return exportParameters(proceduralKinds()[4], definition, texture);
}

HRESULT CMaterialXmlExporter::ExportImageTexture(const NyGiVariant& definition, ILegacyBitmap* bitmap) {
  const CComPtr<IBitmapParameters> parameters = optional(bitmap, &ILegacyBitmap::get_BitmapParameters);
  const NyGiVariant* fileName = definition.getElem(L"FileName");
  if (!fileName) return S_OK;
  // Missing bitmap parameters are an error only when there is a file name to write; without one
  // the function has already returned S_OK.
  if (!parameters) _com_issue_errorex(E_POINTER, bitmap, ILegacyBitmap::iid);
  const CComPtr<IBitmapFile> file = required(parameters.get(), &IBitmapParameters::get_File);
  // As stored: the import resolves paths when it reads them back.
  check(file.get(), file->put_FileName(CComBSTR(fileName->asString())));
  return S_OK;
}

// Shared path of the five table-driven kinds: make the object, put it in the entry, write its
// values through the member function passed in, then the coordinates, then the slots. The texture
// is already in the entry when a later step fails. The slots array holds the ids for "Map1" and
// "Map2", null where there is no sub-texture.
template <class Kind>
HRESULT CMaterialXmlExporter::exportKind(const ProceduralKind& kind, const NyGiVariant& definition,
                                         ITextureEntry* entry, const GUID* slots[2], int units,
                                         HRESULT (CMaterialXmlExporter::*exportValues)(const NyGiVariant&,
                                                                                       Kind*)) {
  CComPtr<Kind> texture;
  if (const HRESULT hr = create(texture); FAILED(hr)) return hr;
  check(texture.get(), texture->Initialize());
  check(entry, entry->put_Texture(dispatchOf(texture)));
  const HRESULT result = (this->*exportValues)(definition, texture);
  if (FAILED(result)) return result;
  if (const HRESULT hr = attachCoordinates(texture.get(), mapperOf(definition), units); FAILED(hr)) return hr;
  // Two tests: the interface must have sub-textures for this to be compiled in, and the kind's
  // table must allow them. Speckle and Wave turn them off.
  if constexpr (requires { texture->get_SubTextures(nullptr); }) {
    if (kind.subTextures) {
      // Slot 1 is "Map1" (the tile's "Map2"), slot 2 the other.
      const GUID* ordered[2] = {kind.slotsSwapped ? slots[1] : slots[0],
                                kind.slotsSwapped ? slots[0] : slots[1]};
      // Slot numbers start at 1 and are fixed by position: with only "Map2" given, a checker gets
      // slot 2 alone, while a tile gets slot 1 alone.
      for (int i = 0; i < 2; ++i) {
        if (!ordered[i]) continue;
        if (const HRESULT hr = addSlot(texture.get(), i + 1, *ordered[i]); FAILED(hr)) return hr;
      }
    }
  }
  return result;
}

// Ties a sub-texture to its parent by id text, not by pointer: the sub-texture is an entry of its
// own, and TextureId must equal the id that CreateObjectWithId gave that entry.
template <class Kind>
HRESULT CMaterialXmlExporter::addSlot(Kind* texture, int index, const GUID& guid) {
  CComPtr<ISubTextureSlot> slot;
  if (const HRESULT hr = create(slot); FAILED(hr)) return hr;
  check(slot.get(), slot->Initialize());
  check(slot.get(), slot->put_Index(index));
  check(slot.get(), slot->put_Enabled(1));
  check(slot.get(), slot->put_TextureId(CComBSTR(guidText(guid))));
  const CComPtr<ISubTextureList> list = required(texture, &Kind::get_SubTextures);
  check(list.get(), list->Add(dispatchOf(slot)));
  return S_OK;
}

// The interface decides at compile time: a texture with a coordinates holder gets UV coordinates
// inside it, one without gets XYZ coordinates directly.
template <class Kind>
HRESULT CMaterialXmlExporter::attachCoordinates(Kind* texture, const NyGiMapper& mapper, int units) {
  if constexpr (requires { texture->get_CoordinatesHolder(static_cast<ICoordinatesHolder**>(nullptr)); }) {
    CComPtr<IUvCoordinates> uv;
    ExportUvCoordinates(uv, mapper, units);
    const CComPtr<ICoordinatesHolder> holder = required(texture, &Kind::get_CoordinatesHolder);
    check(holder.get(), holder->put_Coordinates(dispatchOf(uv)));
  } else {
    CComPtr<IXyzCoordinates> xyz;
    ExportXyzCoordinates(xyz, mapper, units);
    check(texture, texture->put_Coordinates(xyz));
  }
  return S_OK;
}

// Follows exportKind's order but has no parameter table, and units also goes to the ramp's own
// export. Only "Map1" can feed a slot here; slot1 is null when that map has no sub-texture.
HRESULT CMaterialXmlExporter::exportGradientRamp(const NyGiVariant& definition, ITextureEntry* entry,
                                                 const GUID* slot1, int units) {
  CComPtr<IGradientRampTexture> ramp;
  if (const HRESULT hr = create(ramp); FAILED(hr)) return hr;
  check(ramp.get(), ramp->Initialize());
  check(entry, entry->put_Texture(dispatchOf(ramp)));
  const HRESULT result = ExportGradientRampTexture(definition, ramp, units);
  if (FAILED(result)) return result;
  attachCoordinates(ramp.get(), mapperOf(definition), units);
  if (slot1) {
    if (const HRESULT hr = addSlot(ramp.get(), 1, *slot1); FAILED(hr)) return hr;
  }
  return result;
}

// Writes wood or marble as one map with a single new parameter block. The block is added to the
// map's list first, and the rows then go into the block's own property list. Coordinates are XYZ
// for both.
HRESULT CMaterialXmlExporter::exportGenericWoodMarble(const NyGiVariant& definition, ITextureEntry* entry,
                                                      bool wood, int units) {
  CComPtr<IWoodMarbleMap> map;
  if (const HRESULT hr = CreateWoodMarbleMap(entry, map); FAILED(hr)) return hr;
  const CComPtr<IParameterBlockList> blocks = required(map.get(), &IWoodMarbleMap::get_ParameterBlocks);
  CComPtr<IParameterBlock> block;
  if (const HRESULT hr = create(block); FAILED(hr)) return hr;
  check(block.get(), block->Initialize());
  check(block.get(), block->put_Switch(0));
  check(blocks.get(), blocks->Add(dispatchOf(block)));
  const CComPtr<INamedPropertyList> properties = optional(block.get(), &IParameterBlock::get_Properties);
  if (!properties) return E_FAIL;
  check(map.get(), map->put_ClassId(wood ? kWoodClassId : kMarbleClassId));
  check(map.get(), map->put_Switch32(0));
  CComPtr<IXyzCoordinates> xyz;
  ExportXyzCoordinates(xyz, mapperOf(definition), units);
  check(map.get(), map->put_Coordinates(xyz));
  const auto enabled = [&](const wchar_t* table) -> const NyGiVariant* {
    const NyGiVariant* t = definition.getElem(table);
    return t ? t->getElem(L"enabled") : nullptr;
  };
  struct Row {
    const NyGiVariant* value;
    const wchar_t* name;
    std::uint32_t id;
    ParameterType type;
  };
  // One table serves both kinds: id 6 is "axialNoise" for wood and "size", read from "VeinSize",
  // for marble. The thickness row is null for marble and is skipped below. Ids do not follow row
  // order: the colours have 2 and 3, their switches 4 and 5.
  const Row rows[] = {
      {colourOf(definition, L"Map1"), L"color1", 2, ParameterType::Colour},
      {enabled(L"Map1"), L"map1Enabled", 4, ParameterType::Switch},
      {colourOf(definition, L"Map2"), L"color2", 3, ParameterType::Colour},
      {enabled(L"Map2"), L"map2Enabled", 5, ParameterType::Switch},
      {definition.getElem(wood ? L"axialNoise" : L"VeinSize"), wood ? L"axialNoise" : L"size", 6,
       ParameterType::Number},
      {definition.getElem(wood ? L"radialNoise" : L"VeinWidth"), wood ? L"radialNoise" : L"width", 7,
       ParameterType::Number},
      {wood ? definition.getElem(L"grainthickness") : nullptr, L"thickness", 8, ParameterType::Number},
  };
  HRESULT last = S_OK;
  // A row has one type, so one of the three tests applies to it. A marble "VeinWidth" of 0.5 goes
  // out as "width" with id 7 and type code 0.
  for (const Row& row : rows) {
    if (!row.value) continue;
    if (row.type == ParameterType::Colour)
      last = addNamedColorProperty(row.name, properties, row.value->asColor(), row.id);
    if (row.type == ParameterType::Switch)
      last = addNamedBoolProperty(row.name, properties, row.value->asBoolean(), row.id);
    if (row.type == ParameterType::Number)
      last =
          addNamedFloatProperty(row.name, properties, float(row.value->asDouble()), row.id, kNamedFloatType);
    if (FAILED(last)) return last;
  }
  return last;
}

// Exports the sub-textures into entries of their own by calling itself, then picks the legacy
// object by "Shader". A missing or unknown shader still counts as success: no texture is put in
// the entry, though sub-textures may already have been exported.
HRESULT CMaterialXmlExporter::ExportProceduralTexture(const NyGiVariant& definition, ITextureEntry* entry,
                                                      int units) {
  if (!entry) return E_INVALIDARG;
  // Nested definitions are followed only so deep, as the import follows them.
  if (exportDepth_ >= kMaxExportNesting) return E_FAIL;
  // Counted up only past the limit test, and Leave counts down again on each return or exception,
  // so a failed branch does not use up depth for its siblings.
  ++exportDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{exportDepth_};
  // Sub-textures first, whatever the kind.
  GUID guids[2];
  const GUID* slots[2] = {nullptr, nullptr};
  const wchar_t* maps[2] = {L"Map1", L"Map2"};
  for (int i = 0; i < 2; ++i) {
    const NyGiVariant* table = definition.getElem(maps[i]);
    const NyGiVariant* sub = table ? table->getElem(L"SubTexture") : nullptr;
    if (!sub) continue;
    CComPtr<ITextureEntry> subEntry;
    // A map whose entry cannot be made keeps a null slot, and the parent is exported without it.
    if (FAILED(CreateObjectWithId(subEntry, guids[i]))) continue;
    slots[i] = &guids[i];
    ExportProceduralTexture(*sub, subEntry, units);
  }
  const NyGiVariant* shader = definition.getElem(L"Shader");
  if (!shader) return S_OK;
  const std::wstring kind = shader->asString();
  const auto is = [&](const wchar_t* name) { return sameIgnoringCase(kind, name); };
  const auto kinds = proceduralKinds();
  if (is(L"Checker"))
    return exportKind<ICheckerTexture>(kinds[0], definition, entry, slots, units,
                                       &CMaterialXmlExporter::ExportCheckerTexture);
  if (is(L"Tile"))
    return exportKind<ITileTexture>(kinds[1], definition, entry, slots, units,
                                    &CMaterialXmlExporter::ExportTileTexture);
  if (is(L"Speckle"))
    return exportKind<ISpeckleTexture>(kinds[2], definition, entry, slots, units,
                                       &CMaterialXmlExporter::ExportSpeckleTexture);
  if (is(L"Noise"))
    return exportKind<INoiseTexture>(kinds[3], definition, entry, slots, units,
                                     &CMaterialXmlExporter::ExportNoiseTexture);
  if (is(L"Wave"))
    return exportKind<IWaveTexture>(kinds[4], definition, entry, slots, units,
                                    &CMaterialXmlExporter::ExportWaveTexture);
  if (is(L"GradientRamp")) return exportGradientRamp(definition, entry, slots[0], units);
  if (is(L"Wood") || is(L"Marble")) return exportGenericWoodMarble(definition, entry, is(L"Wood"), units);
  // An image has no parameter table: its one value is the file name, and the coordinates follow
  // once that is written.
  if (is(L"Image")) {
    CComPtr<ILegacyBitmap> bitmap;
    if (const HRESULT hr = create(bitmap); FAILED(hr)) return hr;
    check(bitmap.get(), bitmap->Initialize());
    check(entry, entry->put_Texture(dispatchOf(bitmap)));
    const HRESULT result = ExportImageTexture(definition, bitmap);
    if (FAILED(result)) return result;
    attachCoordinates(bitmap.get(), mapperOf(definition), units);
    return result;
  }
  return S_OK;
}
