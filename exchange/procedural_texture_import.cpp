// The importer's procedural textures: a legacy texture of a kind the host has no texture for becomes a
// generic texture's definition, with its sub-textures nested and its coordinates as "Mapper".
#include <algorithm>
#include <cwctype>
#include <string>

#include "core/static_resource_library.h"
#include "exchange/legacy_colors.h"
#include "exchange/legacy_com.h"
#include "exchange/mapper_variant.h"
#include "exchange/material_xml_importer.h"
#include "exchange/named_properties.h"
#include "exchange/procedural_kinds.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/gi_material.h"
#include "hostapi/ed/print.h"

using namespace Exchange;

namespace {

// Turns a legacy texture object into a table of named elements that defines a generic texture.
// ImportProceduralTexture tries the legacy interfaces in turn and passes the texture to the
// routine for the first that fits; the routines here fill the caller's definition with a Shader
// name, the values and, when coordinates can be read, a Mapper. ImportSubTexture finds the texture
// a slot refers to and calls ImportProceduralTexture again, so the two recurse into each other.
// The importing_ stack they share holds the textures on the current path and stops circles and
// overlong nesting. Nested textures are looked up in mapSet_, which must be set beforehand.
constexpr LONG kWoodClassId = 532;
constexpr LONG kMarbleClassId = 528;

// The four-iterator std::equal also compares lengths, so "Size" equals "size" but not "sizes".
// Letters are folded one at a time by towlower, under the current C locale.
bool sameIgnoringCase(const std::wstring& a, const std::wstring& other) {
  return std::equal(a.begin(), a.end(), other.begin(), other.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// The held colour may answer to either interface, so both are queried and handed on together. Only
// the red, green and blue that come out are kept, as an RGB colour.
NyCmColor cmColorOf(const VARIANT& held) {
  NyCmEntityColor rgb;
  legacyColorToCmColor(rgb, kindOf<ILegacyColor>(held), kindOf<ILegacyColorF>(held));
  return NyCmColor::fromRGB(rgb.red(), rgb.green(), rgb.blue());
}

// The value a property holds, when it is of the type asked for.
bool readParameter(const VARIANT& value, ParameterType type, NyGiVariant& out) {
  // A false return leaves out as it was, which is how a default survives a property of the wrong
  // type.
  switch (type) {
    case ParameterType::Number:
      if (const auto number = kindOf<IFloatParameterValue>(value)) {
        float read = 0;
        check(number.get(), number->get_Value(&read));
        out.set(double(read));
        return true;
      }
      return false;
    case ParameterType::Integer:
      if (const auto integer = kindOf<IIntParameterValue>(value)) {
        LONG read = 0;
        check(integer.get(), integer->get_Value(&read));
        out.set(std::int32_t(read));
        return true;
      }
      return false;
    case ParameterType::Switch:
      if (const auto on = kindOf<IBoolParameterValue>(value)) {
        LONG read = 0;
        check(on.get(), on->get_Value(&read));
        // Only 1 counts as on; any other number reads as false.
        out.set(read == 1);
        return true;
      }
      return false;
    case ParameterType::Colour:
      if (const auto colour = kindOf<IColorParameterValue>(value)) {
        CComVariant held;
        check(colour.get(), colour->get_Color(&held));
        out.set(cmColorOf(held));
        return true;
      }
      return false;
  }
  // Reached when the type matches no case, since each case above returns by itself.
  return false;
}

// Integers take the same defaultValue field as numbers, cast to 32 bits. Switches and colours
// ignore that field and start as false and as a default NyCmColor.
NyGiVariant defaultOf(const ProceduralParameter& p) {
  switch (p.type) {
    case ParameterType::Number:
      return NyGiVariant(p.defaultValue);
    case ParameterType::Integer:
      return NyGiVariant(std::int32_t(p.defaultValue));
    case ParameterType::Switch:
      return NyGiVariant(false);
    default:
      return NyGiVariant(NyCmColor());
  }
}

// Each property of the list, in index order, with its id, name and value.
template <class Visit>
void forEachNamedProperty(INamedPropertyList* list, Visit&& visit) {
  LONG count = 0;
  check(list, list->get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    CComVariant item;
    check(list, list->get_Item(i, &item));
    const CComPtr<INamedProperty> property = kindOf<INamedProperty>(item);
    // An item of another kind is passed over, so the visitor may be called fewer than count times.
    if (!property) continue;
    LONG id = 0;
    check(property.get(), property->get_Id(&id));
    CComBSTR name;
    check(property.get(), property->get_Name(&name));
    CComVariant value;
    check(property.get(), property->get_Value(&value));
    // The variant is cleared at the end of each turn, so the visitor must take out what it wants
    // before it returns.
    visit(id, std::wstring(name.str()), value);
  }
}

// Shader names are compared as strings, not as pointers. An unknown name falls back to the table's
// first kind, so the table must not be empty, and the reference is good only while that table
// lives.
const ProceduralKind& kindNamed(const wchar_t* shader) {
  for (const ProceduralKind& kind : proceduralKinds()) {
    if (std::wstring(kind.shader) == shader) return kind;
  }
  return proceduralKinds().front();
}

}  // namespace

// Asks the texture for one interface after another; the order decides for an object that answers
// to more than one. Null arguments give E_INVALIDARG, while a circle, too deep a nest or an
// unsupported texture gives E_FAIL.
HRESULT CMaterialXmlImporter::ImportProceduralTexture(IDispatch* texture, NyGiVariant* definition,
                                                      bool& realWorld, int units) {
  if (!texture || !definition) return E_INVALIDARG;
  // A texture already being imported further up leads round in a circle; nesting has a bound.
  if (std::find(importing_.begin(), importing_.end(), texture) != importing_.end() ||
      importing_.size() >= kMaxTextureNesting) {
    return E_FAIL;
  }
  // Pushed before any import starts, so that a nested call meeting this same texture finds it and
  // stops.
  importing_.push_back(texture);
  // The destructor takes the entry off again on each return below and when an exception passes
  // through, which keeps the stack in step with the calls still running.
  struct Pop {
    std::vector<IDispatch*>& stack;
    ~Pop() { stack.pop_back(); }
  } pop{importing_};
  if (const auto checker = kindOf<ICheckerTexture>(texture))
    return importParameterKind(kindNamed(L"Checker"), checker.get(), *definition, realWorld, units);
  if (const auto tile = kindOf<ITileTexture>(texture))
    return importParameterKind(kindNamed(L"Tile"), tile.get(), *definition, realWorld, units);
  if (const auto speckle = kindOf<ISpeckleTexture>(texture))
    return importParameterKind(kindNamed(L"Speckle"), speckle.get(), *definition, realWorld, units);
  if (const auto ramp = kindOf<IGradientRampTexture>(texture))
    return importGradientRamp(ramp, *definition, realWorld, units);
  if (const auto noise = kindOf<INoiseTexture>(texture))
    return importParameterKind(kindNamed(L"Noise"), noise.get(), *definition, realWorld, units);
  if (const auto wave = kindOf<IWaveTexture>(texture))
    return importParameterKind(kindNamed(L"Wave"), wave.get(), *definition, realWorld, units);
  if (const auto woodMarble = kindOf<IWoodMarbleMap>(texture)) {
    LONG classId = 0, switch32 = 0;
    check(woodMarble.get(), woodMarble->get_Switch32(&switch32));
    check(woodMarble.get(), woodMarble->get_ClassId(&classId));
    // Only these two classes with Switch32 at 0 are handled; another combination goes on to the
    // bitmap test and, failing that, to the message.
    if (switch32 == 0 && (classId == kWoodClassId || classId == kMarbleClassId))
      return importGenericWoodMarble(woodMarble, classId == kWoodClassId, *definition, units);
  }
  if (const auto bitmap = kindOf<ILegacyBitmap>(texture)) {
    if (const auto parameters = optional(bitmap.get(), &ILegacyBitmap::get_BitmapParameters))
      return importImage(bitmap, parameters, *definition, units);
  }
  // The text goes through %s, so a percent sign in it is not taken for a format. A bitmap without
  // parameters ends here too.
  nyutPrintf(L"%s", staticResourceLibrary().loadResourceString(1896).c_str());
  return E_FAIL;
}

// Builds the definition of one table-described kind in stages: defaults, the values the texture
// holds, the coordinates, the sub-textures and lastly the elements. Kind is the legacy interface,
// and the requires tests compile in only the calls that interface has. Without a parameter list it
// fails before anything is written.
template <class Kind>
HRESULT CMaterialXmlImporter::importParameterKind(const ProceduralKind& kind, Kind* texture,
                                                  NyGiVariant& definition, bool& realWorld, int units) {
  const CComPtr<INamedPropertyList> list = optional(texture, &Kind::get_Parameters);
  if (!list) return E_FAIL;
  std::vector<NyGiVariant> values;
  // The values run parallel to kind.parameters: index i means the same parameter in both, down to
  // the loops that write the elements.
  for (const ProceduralParameter& p : kind.parameters) values.push_back(defaultOf(p));
  // An interface with get_BrickType gives this value outside its property list. It is stored
  // first, so a listed property carrying that parameter's id would replace it.
  if constexpr (requires { texture->get_BrickType(nullptr); }) {
    LONG brickType = 0;
    check(texture, texture->get_BrickType(&brickType));
    for (size_t i = 0; i < kind.parameters.size(); ++i) {
      if (std::wstring(kind.parameters[i].key) == L"BrickType") values[i].set(std::int32_t(brickType));
    }
  }
  // Properties are matched by id, not by name or position. Ids the table lacks are ignored, a
  // parameter without a property keeps its default, and of two properties with one id the later
  // readable one wins.
  forEachNamedProperty(list, [&](LONG id, const std::wstring&, const VARIANT& value) {
    for (size_t i = 0; i < kind.parameters.size(); ++i) {
      if (kind.parameters[i].id == id) readParameter(value, kind.parameters[i].type, values[i]);
    }
  });
  NyGiMapper mapper;
  bool ownRealWorld = true;
  // Starting as a failure means that missing coordinates, or held ones that are not UV, leave the
  // definition without a Mapper.
  HRESULT coordinates = E_FAIL;
  // Interfaces with a coordinates holder are read as UV, the others as XYZ.
  if constexpr (requires { texture->get_CoordinatesHolder(nullptr); }) {
    if (const auto holder = optional(texture, &Kind::get_CoordinatesHolder)) {
      CComVariant held;
      check(holder.get(), holder->get_Coordinates(&held));
      if (const auto uv = kindOf<IUvCoordinates>(held))
        coordinates = ImportUvTransform(uv, mapper, ownRealWorld, units);
    }
  } else {
    if (const auto xyz = optional(texture, &Kind::get_Coordinates))
      coordinates = ImportXyzTransform(xyz, mapper, units);
  }
  if (SUCCEEDED(coordinates)) {
    NyGiVariant mapperTable;
    mapperToVariant(mapper, &mapperTable);
    definition.setElem(L"Mapper", mapperTable);
  }
  // Both start as tables and are written at the end even when they have gained neither a colour
  // nor a sub-texture.
  NyGiVariant map1(NyGiVariant::kTable), map2(NyGiVariant::kTable);
  if constexpr (requires { texture->get_SubTextures(nullptr); }) {
    const CComPtr<ISubTextureList> slots = optional(texture, &Kind::get_SubTextures);
    // With slotsSwapped set, slot 1 fills map2 and slot 2 fills map1; otherwise the numbers agree.
    NyGiVariant& first = kind.slotsSwapped ? map2 : map1;
    NyGiVariant& second = kind.slotsSwapped ? map1 : map2;
    // An empty slot still gives S_OK and slot 2 is tried; a refusal, such as no map set, skips it.
    // Neither result fails this import.
    if (ImportSubTexture(slots, first, 1, realWorld, units) == S_OK)
      ImportSubTexture(slots, second, 2, realWorld, units);
  }
  definition.setElem(L"Shader", NyGiVariant(kind.shader));
  for (size_t i = 0; i < kind.parameters.size(); ++i) {
    const ProceduralParameter& p = kind.parameters[i];
    // Colours are held back here because they go inside the maps, not at the top level.
    if (p.type != ParameterType::Colour) definition.setElem(p.key, values[i]);
  }
  // A colour whose key is Map1 becomes the Color of map1 and one with another key that of map2,
  // next to the SubTexture if there is one.
  for (size_t i = 0; i < kind.parameters.size(); ++i) {
    const ProceduralParameter& p = kind.parameters[i];
    if (p.type == ParameterType::Colour)
      (std::wstring(p.key) == L"Map1" ? map1 : map2).setElem(L"Color", values[i]);
  }
  definition.setElem(L"Map1", map1);
  definition.setElem(L"Map2", map2);
  return S_OK;
}

// Reads the properties by name into locals, then writes the definition. One that is missing or of
// the wrong type leaves a default colour, false or 0; a map without a property list gives E_FAIL
// before anything is written.
HRESULT CMaterialXmlImporter::importGenericWoodMarble(IWoodMarbleMap* map, bool wood, NyGiVariant& definition,
                                                      int units) {
  const CComPtr<INamedPropertyList> properties = firstBlockProperties(map);
  if (!properties) return E_FAIL;
  // Names compare ignoring case here.
  struct Named {
    const wchar_t* legacy;
    const wchar_t* key;  // null: a colour or switch of the maps
  };
  // The first name is searched for in the property list and the second is the element written: a
  // thickness of 0.5 ends as grainthickness 0.5.
  const Named numbers[] = {
      {L"axialNoise", L"axialNoise"}, {L"radialNoise", L"radialNoise"}, {L"thickness", L"grainthickness"}};
  const Named marbleNumbers[] = {{L"size", L"VeinSize"}, {L"width", L"VeinWidth"}};
  NyGiVariant color1{NyCmColor()}, color2{NyCmColor()}, enabled1{false}, enabled2{false};
  // Sized for the longer of the two lists; marble uses the first two places and the third is not
  // written out.
  double values[3] = {0, 0, 0};
  const std::span<const Named> kinds =
      wood ? std::span<const Named>(numbers) : std::span<const Named>(marbleNumbers);
  forEachNamedProperty(properties, [&](LONG, const std::wstring& name, const VARIANT& value) {
    if (sameIgnoringCase(name, L"color1")) readParameter(value, ParameterType::Colour, color1);
    if (sameIgnoringCase(name, L"color2")) readParameter(value, ParameterType::Colour, color2);
    if (sameIgnoringCase(name, L"map1Enabled")) readParameter(value, ParameterType::Switch, enabled1);
    if (sameIgnoringCase(name, L"map2Enabled")) readParameter(value, ParameterType::Switch, enabled2);
    for (size_t i = 0; i < kinds.size(); ++i) {
      // Read into a temporary so that a value of the wrong type leaves the 0 in values.
      NyGiVariant number;
      if (sameIgnoringCase(name, kinds[i].legacy) && readParameter(value, ParameterType::Number, number))
        values[i] = number.asDouble();
    }
  });
  // On this interface the holder is the XYZ coordinates themselves, unlike the UV holder in
  // importParameterKind.
  if (const auto xyz = optional(map, &IWoodMarbleMap::get_CoordinatesHolder)) {
    NyGiMapper mapper;
    if (SUCCEEDED(ImportXyzTransform(xyz, mapper, units))) {
      NyGiVariant mapperTable;
      mapperToVariant(mapper, &mapperTable);
      definition.setElem(L"Mapper", mapperTable);
    }
  }
  NyGiVariant map1, map2;
  map1.setElem(L"Color", color1);
  map1.setElem(L"enabled", enabled1);
  map2.setElem(L"Color", color2);
  map2.setElem(L"enabled", enabled2);
  definition.setElem(L"Map1", map1);
  definition.setElem(L"Map2", map2);
  definition.setElem(L"Shader", NyGiVariant(wood ? L"Wood" : L"Marble"));
  for (size_t i = 0; i < kinds.size(); ++i) definition.setElem(kinds[i].key, NyGiVariant(values[i]));
  return S_OK;
}

// A file that cannot be found or a mapper that cannot be read is no error: its element is left out
// and the result is still S_OK.
HRESULT CMaterialXmlImporter::importImage(ILegacyBitmap* bitmap, IBitmapParameters* parameters,
                                          NyGiVariant& definition, int units) {
  const CComPtr<IBitmapFile> file = required(parameters, &IBitmapParameters::get_File);
  CComBSTR fileName;
  check(file.get(), file->get_FileName(&fileName));
  definition.setElem(L"Shader", NyGiVariant(L"Image"));
  std::wstring path = fileName.str();
  // ResolveTextureFilePath rewrites path to the place where the file was found, so the stored path
  // may differ from the legacy one.
  if (ResolveTextureFilePath(path) == S_OK) definition.setElem(L"FileName", NyGiVariant(path));
  NyGiMapper mapper;
  bool ownRealWorld = true;
  if (SUCCEEDED(ImportBitmapMapper(bitmap, mapper, ownRealWorld, units))) {
    NyGiVariant mapperTable;
    mapperToVariant(mapper, &mapperTable);
    definition.setElem(L"Mapper", mapperTable);
  }
  return S_OK;
}

// Joins two lists: a slot gives a texture id, and the map set's entry with that id holds the
// texture to import. Suppose A's slot refers to B and B's slot to A: while B is imported,
// importing_ holds A and B, so A is found there and B gets no SubTexture.
HRESULT CMaterialXmlImporter::ImportSubTexture(ISubTextureList* slots, NyGiVariant& table, int slot,
                                               bool& realWorld, int units) {
  if (!mapSet_) return E_INVALIDARG;
  const CComPtr<ITextureTable> textures = optional(mapSet_.get(), &IMapSet::get_Textures);
  const CComPtr<ITextureList> entries =
      textures ? optional(textures.get(), &ITextureTable::get_Items) : nullptr;
  // Having nothing to look in is no error; S_OK lets the caller go on to its second slot.
  if (!entries || !slots) return S_OK;
  LONG slotCount = 0, entryCount = 0;
  check(slots, slots->get_Count(&slotCount));
  check(entries.get(), entries->get_Count(&entryCount));
  for (LONG s = 0; s < slotCount; ++s) {
    CComVariant heldSlot;
    check(slots, slots->get_Item(s, &heldSlot));
    const CComPtr<ISubTextureSlot> subTexture = kindOf<ISubTextureSlot>(heldSlot);
    if (!subTexture) continue;
    LONG kind = 0, number = 0;
    check(subTexture.get(), subTexture->get_Kind(&kind));
    check(subTexture.get(), subTexture->get_Slot(&number));
    // The slot is 1 or 2 as importParameterKind passes it, and is compared with the slot's own
    // number, not its place in the list.
    if (kind != 1 || number != slot) continue;
    CComBSTR wanted;
    check(subTexture.get(), subTexture->get_TextureId(&wanted));
    for (LONG e = 0; e < entryCount; ++e) {
      CComVariant heldEntry;
      check(entries.get(), entries->get_Item(e, &heldEntry));
      const CComPtr<ITextureEntry> entry = kindOf<ITextureEntry>(heldEntry);
      if (!entry) continue;
      CComBSTR id;
      check(entry.get(), entry->get_Id(&id));
      if (!sameIgnoringCase(std::wstring(id.str()), wanted.str())) continue;
      CComVariant texture;
      check(entry.get(), entry->get_Texture(&texture));
      const CComPtr<IDispatch> nested = kindOf<IDispatch>(texture);
      if (!nested) continue;
      // A slot that leads back round, or nests past the bound, leaves no sub-texture.
      if (std::find(importing_.begin(), importing_.end(), nested.get()) != importing_.end() ||
          importing_.size() >= kMaxTextureNesting) {
        continue;
      }
      NyGiVariant sub(NyGiVariant::kTable);
      ImportProceduralTexture(nested, &sub, realWorld, units);
      table.setElem(L"SubTexture", sub);
    }
  }
  return S_OK;
}
