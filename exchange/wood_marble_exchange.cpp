// The host's own wood and marble textures as the legacy model's wood/marble map, both ways: a
// parameter block of named properties and fixed XYZ coordinates, so that their mapper stays the
// map's own.
#include <functional>
#include <initializer_list>
#include <string>

#include "exchange/legacy_colors.h"
#include "exchange/legacy_com.h"
#include "exchange/material_xml_exporter.h"
#include "exchange/material_xml_importer.h"
#include "exchange/named_properties.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/gi_material.h"

using namespace Exchange;

namespace {

// Writes a wood or marble texture out as a list of named properties and reads such a list back. On
// export, CreateWoodMarbleMap makes the map with its coordinates and hangs it on the entry,
// addParameterBlock gives it a property list, and ExportWoodMarbleTexture fills that list step by
// step. On import, firstBlockProperties fetches the list and ImportWoodMarbleTexture picks the
// values out by name. The two directions agree through the class id, Switch32 and the property
// names, so a name changed on one side must change on the other.
constexpr LONG kWoodClassId = 532;
constexpr LONG kMarbleClassId = 528;

// The parts of the native coordinates: three axes and the rotation, made all or none.
HRESULT appendFixedParts(ICoordinateParts* parts) {
  CComPtr<IAxisPartU> u;
  CComPtr<IAxisPartV> v;
  CComPtr<IAxisPartW> w;
  CComPtr<IRotationPart> rotation;
  // The braces run all four create calls before the loop looks at a result; the first failure in
  // the order u, v, w, rotation is the one returned.
  for (const HRESULT hr : {create(u), create(v), create(w), create(rotation)}) {
    if (FAILED(hr)) return hr;
  }
  // All four are initialized before the first is added, so a failure here leaves the list of parts
  // without new items.
  for (ILegacyObject* part :
       {static_cast<ILegacyObject*>(u.get()), static_cast<ILegacyObject*>(v.get()),
        static_cast<ILegacyObject*>(w.get()), static_cast<ILegacyObject*>(rotation.get())}) {
    if (const HRESULT hr = part->Initialize(); FAILED(hr)) return hr;
  }
  const CComPtr<ILegacyObjectList> items = required(parts, &ICoordinateParts::get_Items);
  for (IDispatch* part : {static_cast<IDispatch*>(u.get()), static_cast<IDispatch*>(v.get()),
                          static_cast<IDispatch*>(w.get()), static_cast<IDispatch*>(rotation.get())}) {
    check(items.get(), items->Add(dispatchOf(part)));
  }
  // The three axes get 1.0; the rotation stays as Initialize made it.
  const float oneTile = 1.0f;
  check(u.get(), required(u.get(), &IAxisPartU::get_TilingMode)->put_Value(oneTile));
  check(v.get(), required(v.get(), &IAxisPartV::get_TilingMode)->put_Value(oneTile));
  check(w.get(), required(w.get(), &IAxisPartW::get_TilingMode)->put_Value(oneTile));
  return S_OK;
}

// The parameter block the properties go into, added to the map's list.
HRESULT addParameterBlock(IWoodMarbleMap* map, CComPtr<INamedPropertyList>& properties) {
  const CComPtr<IParameterBlockList> blocks = optional(map, &IWoodMarbleMap::get_ParameterBlocks);
  CComPtr<IParameterBlock> block;
  if (const HRESULT hr = create(block); FAILED(hr)) return hr;
  if (const HRESULT hr = block->Initialize(); FAILED(hr)) return hr;
  check(block.get(), block->put_Switch(0));
  // A missing list is reported only after the block has been made, and by a thrown _com_error
  // instead of a returned code, so a caller can meet both kinds of failure.
  if (!blocks) _com_issue_errorex(E_POINTER, map, IWoodMarbleMap::iid);
  check(blocks.get(), blocks->Add(dispatchOf(block)));
  // The caller's pointer is set only here; an earlier failure leaves it as it was.
  properties = optional(block.get(), &IParameterBlock::get_Properties);
  return properties ? S_OK : E_FAIL;
}

// Every property of the list by its name; the callback sees each in list order.
template <class Visit>
void forEachProperty(INamedPropertyList* properties, Visit&& visit) {
  LONG count = 0;
  check(properties, properties->get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    CComVariant item;
    check(properties, properties->get_Item(i, &item));
    const CComPtr<INamedProperty> property = kindOf<INamedProperty>(item);
    // Items that are not named properties are skipped without an error.
    if (!property) continue;
    CComBSTR name;
    check(property.get(), property->get_Name(&name));
    CComVariant value;
    check(property.get(), property->get_Value(&value));
    visit(std::wstring(name.str()), value);
  }
}

using Step = std::function<HRESULT()>;

// Runs the steps until one fails; the last answer.
HRESULT runInOrder(std::initializer_list<Step> steps) {
  // An empty list gives S_OK. Success codes other than S_OK do not stop the run, and the last
  // step's code is what the caller gets.
  HRESULT last = S_OK;
  for (const Step& step : steps) {
    last = step();
    if (FAILED(last)) return last;
  }
  return last;
}

}  // namespace

// The properties of the map's first parameter block, or null when it has none.
CComPtr<INamedPropertyList> Exchange::firstBlockProperties(IWoodMarbleMap* map) {
  const CComPtr<IParameterBlockList> blocks = optional(map, &IWoodMarbleMap::get_ParameterBlocks);
  // The callers take a null list differently: importGenericWoodMarble fails, while
  // ImportWoodMarbleTexture returns S_OK and does nothing.
  if (!blocks) return {};
  LONG count = 0;
  check(blocks.get(), blocks->get_Count(&count));
  // Item 0 exists only when the count is at least 1. Later blocks are not looked at.
  if (count <= 0) return {};
  CComVariant first;
  check(blocks.get(), blocks->get_Item(0, &first));
  const CComPtr<IParameterBlock> block = kindOf<IParameterBlock>(first);
  if (!block) return {};
  return optional(block.get(), &IParameterBlock::get_Properties);
}

// The entry receives the map before its coordinates are set up, but the map argument is set only
// at the end, so the caller gets a pointer only to a finished map.
HRESULT CMaterialXmlExporter::CreateWoodMarbleMap(ITextureEntry* entry, CComPtr<IWoodMarbleMap>& map) {
  if (!entry) return E_INVALIDARG;
  CComPtr<IWoodMarbleMap> made;
  if (const HRESULT hr = create(made); FAILED(hr)) return hr;
  check(made.get(), made->Initialize());
  check(entry, entry->put_Texture(dispatchOf(made)));
  // The loop over member pointers puts 0 into Switch1 to Switch5. Switch32 and the class id are
  // left to ExportWoodMarbleTexture, which knows the texture's type.
  for (HRESULT (IWoodMarbleMap::*put)(LONG) :
       {&IWoodMarbleMap::put_Switch1, &IWoodMarbleMap::put_Switch2, &IWoodMarbleMap::put_Switch3,
        &IWoodMarbleMap::put_Switch4, &IWoodMarbleMap::put_Switch5}) {
    check(made.get(), (made.get()->*put)(0));
  }
  const CComPtr<IXyzCoordinates> coordinates = required(made.get(), &IWoodMarbleMap::get_CoordinatesHolder);
  CComPtr<ICoordinateParts> parts = optional(coordinates.get(), &IXyzCoordinates::get_Parts);
  // Parts the coordinates already have are reused; otherwise new ones are made, initialized and
  // attached. Either way parts is not null from here on.
  if (!parts) {
    if (const HRESULT hr = create(parts); FAILED(hr)) return hr;
    check(parts.get(), parts->Initialize());
    check(coordinates.get(), coordinates->put_Parts(parts));
  }
  check(parts.get(), parts->put_MappingKind(3));
  if (const HRESULT hr = appendFixedParts(parts); FAILED(hr)) return hr;
  map = made;
  return S_OK;
}

// Makes the map and its property list first, then tries the texture as wood and as marble; the
// cast that succeeds decides the class id and the properties. A material map without a texture
// gives E_FAIL before anything is made.
HRESULT CMaterialXmlExporter::ExportWoodMarbleTexture(const NyGiMaterialMap& map, ITextureEntry* entry) {
  if (!entry) return E_INVALIDARG;
  if (!map.texture()) return E_FAIL;
  CComPtr<IWoodMarbleMap> woodMarble;
  if (const HRESULT hr = CreateWoodMarbleMap(entry, woodMarble); FAILED(hr)) return hr;
  CComPtr<INamedPropertyList> properties;
  if (const HRESULT hr = addParameterBlock(woodMarble, properties); FAILED(hr)) return hr;
  // A borrowed pointer for the steps below. The reference is held by properties, which outlives
  // them because runInOrder calls the lambdas before this function returns.
  INamedPropertyList* owner = properties.get();
  if (const auto* wood = NyGiWoodTexture::cast(map.texture())) {
    check(woodMarble.get(), woodMarble->put_ClassId(kWoodClassId));
    check(woodMarble.get(), woodMarble->put_Switch32(0));
    // Colours go in first, then the switches, then the numbers, each step passing its own number
    // from 2 to 8. A failing step keeps the later ones from running.
    return runInOrder({[&] { return addNamedMaterialColorProperty(L"color1", owner, wood->color1(), 2); },
                       [&] { return addNamedMaterialColorProperty(L"color2", owner, wood->color2(), 3); },
                       [&] { return addNamedBoolProperty(L"map1Enabled", owner, true, 4); },
                       [&] { return addNamedBoolProperty(L"map2Enabled", owner, true, 5); },
                       [&] {
                         // Narrowing to float keeps about seven significant digits: 0.1 comes back
                         // from ImportWoodMarbleTexture as roughly 0.100000001.
                         return addNamedFloatProperty(L"axialNoise", owner, float(wood->axialNoise()), 6,
                                                      kNamedFloatType);
                       },
                       [&] {
                         return addNamedFloatProperty(L"radialNoise", owner, float(wood->radialNoise()), 7,
                                                      kNamedFloatType);
                       },
                       [&] {
                         return addNamedFloatProperty(L"thickness", owner, float(wood->grainThickness()), 8,
                                                      kNamedFloatType);
                       }});
  }
  if (const auto* marble = NyGiMarbleTexture::cast(map.texture())) {
    check(woodMarble.get(), woodMarble->put_ClassId(kMarbleClassId));
    check(woodMarble.get(), woodMarble->put_Switch32(0));
    // Marble shares the colour names with wood: the stone is color1 and the vein color2. Vein
    // spacing goes out as size and vein width as width, and the steps number from 2 to 7.
    return runInOrder(
        {[&] { return addNamedMaterialColorProperty(L"color1", owner, marble->stoneColor(), 2); },
         [&] { return addNamedMaterialColorProperty(L"color2", owner, marble->veinColor(), 3); },
         [&] { return addNamedBoolProperty(L"map1Enabled", owner, true, 4); },
         [&] { return addNamedBoolProperty(L"map2Enabled", owner, true, 5); },
         [&] {
           return addNamedFloatProperty(L"size", owner, float(marble->veinSpacing()), 6, kNamedFloatType);
         },
         [&] {
           return addNamedFloatProperty(L"width", owner, float(marble->veinWidth()), 7, kNamedFloatType);
         }});
  }
  return E_FAIL;
}

// Collects the values in locals and builds the texture at the end, so an absent property leaves a
// default colour or 0. A woodMarble without a property list gives S_OK with map untouched.
HRESULT CMaterialXmlImporter::ImportWoodMarbleTexture(IWoodMarbleMap* woodMarble, NyGiMaterialMap& map) {
  if (!woodMarble) return E_INVALIDARG;
  const CComPtr<INamedPropertyList> properties = firstBlockProperties(woodMarble);
  if (!properties) return S_OK;
  map.setSource(NyGiMaterialMap::kProcedural);
  LONG classId = 0, switch32 = 0;
  check(woodMarble, woodMarble->get_ClassId(&classId));
  check(woodMarble, woodMarble->get_Switch32(&switch32));
  // The source is already set to procedural here, so a class that is neither wood nor marble
  // returns S_OK with that source but no texture set.
  if (switch32 != 0 || (classId != kWoodClassId && classId != kMarbleClassId)) return S_OK;
  NyGiMaterialColor first, second;
  double numbers[3] = {0, 0, 0};
  // Names compare exactly here: the native form is the host's own.
  const wchar_t* const numberNames[2][3] = {{L"axialNoise", L"radialNoise", L"thickness"},
                                            {L"size", L"width", nullptr}};
  // Picks the row of names: 0 for wood, 1 for marble, whose third name is null and is skipped in
  // the loop.
  const int kind = classId == kWoodClassId ? 0 : 1;
  forEachProperty(properties, [&](const std::wstring& name, const VARIANT& value) {
    if (name == L"color1" || name == L"color2") {
      if (const auto colour = kindOf<IColorParameterValue>(value)) {
        CComVariant held;
        check(colour.get(), colour->get_Color(&held));
        (name == L"color1" ? first : second) = materialColorOfHeld(held);
      }
      // A colour name is never a number name, so the lookup below is not needed, even when the
      // value was not a colour.
      return;
    }
    for (int i = 0; i < 3; ++i) {
      if (!numberNames[kind][i] || name != numberNames[kind][i]) continue;
      if (const auto number = kindOf<IFloatParameterValue>(value)) {
        float read = 0;
        check(number.get(), number->get_Value(&read));
        // The index ties a name to its use below: a marble size of 4 lands in numbers[0] and
        // becomes the vein spacing.
        numbers[i] = read;
      }
    }
  });
  if (kind == 0) {
    NyGiWoodTexture wood;
    wood.setColor1(first), wood.setColor2(second);
    wood.setAxialNoise(numbers[0]), wood.setRadialNoise(numbers[1]), wood.setGrainThickness(numbers[2]);
    map.setTexture(&wood);
  } else {
    NyGiMarbleTexture marble;
    marble.setStoneColor(first), marble.setVeinColor(second);
    marble.setVeinSpacing(numbers[0]), marble.setVeinWidth(numbers[1]);
    map.setTexture(&marble);
  }
  return S_OK;
}
