// The importer's gradient ramps: the gradient's type, interpolation, noise and colour, the coordinates,
// and one table per node ("Flag1", "Flag2", ...) with the node's texture nested in it.
#include <cmath>
#include <string>

#include "exchange/legacy_colors.h"
#include "exchange/legacy_com.h"
#include "exchange/mapper_variant.h"
#include "exchange/material_xml_importer.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/gi_material.h"

using namespace Exchange;

namespace {

// Reads the components through the legacy conversion and rebuilds them as an RGB colour, so the
// by-object flag is not carried over. The value must not be null; both callers test it first.
NyCmColor cmColorOf(ILegacyColorValue* value) {
  CComVariant held;
  check(value, value->get_Color(&held));
  NyCmEntityColor rgb;
  legacyColorToCmColor(rgb, kindOf<ILegacyColor>(held), kindOf<ILegacyColorF>(held));
  return NyCmColor::fromRGB(rgb.red(), rgb.green(), rgb.blue());
}

// The float a value object holds; 0 when there is none.
template <class Owner, class Value, class Declaring>
float floatOf(Owner* owner, HRESULT (Declaring::*getter)(Value**)) {
  // A property with no value object reads as 0, the same as one that holds 0.
  const CComPtr<Value> value = optional(owner, getter);
  float read = 0;
  if (value) check(value.get(), value->get_Value(&read));
  return read;
}

}  // namespace

// Reads the ramp into the definition table under the keys the exporter looks up. Missing parts of
// the gradient give E_FAIL before the table is touched, while failing COM calls are raised as
// exceptions and can leave it half filled.
HRESULT CMaterialXmlImporter::importGradientRamp(IGradientRampTexture* ramp, NyGiVariant& definition,
                                                 bool& realWorld, int units) {
  // Each part is asked for only when the one holding it exists. A null anywhere runs down the
  // chain, so testing nodes and noise below also covers gradient, interpolation and node set.
  const CComPtr<IGradientParameters> gradient = optional(ramp, &IGradientRampTexture::get_Gradient);
  const CComPtr<IGradientInterpolation> interpolation =
      gradient ? optional(gradient.get(), &IGradientParameters::get_Interpolation) : nullptr;
  const CComPtr<IGradientNodeSet> nodeSet =
      interpolation ? optional(interpolation.get(), &IGradientInterpolation::get_NodeSet) : nullptr;
  const CComPtr<IGradientNodeList> nodes =
      nodeSet ? optional(nodeSet.get(), &IGradientNodeSet::get_Nodes) : nullptr;
  const CComPtr<IRampNoise> noise =
      gradient ? optional(gradient.get(), &IGradientParameters::get_Noise) : nullptr;
  if (!nodes || !noise) return E_FAIL;

  // The zeros matter for the noise type, which stays 0 when the noise has no value object for it.
  LONG type = 0, interpType = 0, noiseType = 0;
  check(gradient.get(), gradient->get_Type(&type));
  check(interpolation.get(), interpolation->get_InterpType(&interpType));
  if (const auto held = optional(noise.get(), &IRampNoise::get_NoiseType))
    check(held.get(), held->get_Value(&noiseType));
  definition.setElem(L"Shader", NyGiVariant(L"GradientRamp"));
  definition.setElem(L"Type", NyGiVariant(std::int32_t(type)));
  definition.setElem(L"InterpType", NyGiVariant(std::int32_t(interpType)));
  definition.setElem(L"NoiseType", NyGiVariant(std::int32_t(noiseType)));
  // All seven floats are read before the first of them is stored, so a failing read leaves none of
  // these keys behind.
  const struct {
    const wchar_t* key;
    float value;
  } noiseValues[] = {
      {L"Amount", floatOf(noise.get(), &IRampNoise::get_Amount)},
      {L"Size", floatOf(noise.get(), &IRampNoise::get_Size)},
      {L"Phase", floatOf(noise.get(), &IRampNoise::get_Phase)},
      {L"NoiseLevels", floatOf(noise.get(), &IRampNoise::get_Levels)},
      {L"NoiseThresholdLow", floatOf(noise.get(), &IRampNoise::get_ThresholdLow)},
      {L"NoiseThresholdHigh", floatOf(noise.get(), &IRampNoise::get_ThresholdHigh)},
      {L"NoiseThresholdSmooth", floatOf(noise.get(), &IRampNoise::get_ThresholdSmooth)},
  };
  for (const auto& v : noiseValues) definition.setElem(v.key, NyGiVariant(double(v.value)));

  // Without a colour of its own the ramp is white.
  NyCmColor rampColour = NyCmColor::fromRGB(255, 255, 255);
  if (const auto colour = optional(gradient.get(), &IGradientParameters::get_Color))
    rampColour = cmColorOf(colour);

  // Without a holder, or with coordinates of another kind, or when the transform does not import,
  // the definition simply gets no "Mapper" element.
  if (const auto holder = optional(ramp, &IGradientRampTexture::get_CoordinatesHolder)) {
    CComVariant held;
    check(holder.get(), holder->get_Coordinates(&held));
    NyGiMapper mapper;
    bool ownRealWorld = true;
    if (const auto uv = kindOf<IUvCoordinates>(held);
        uv && SUCCEEDED(ImportUvTransform(uv, mapper, ownRealWorld, units))) {
      NyGiVariant mapperTable;
      mapperToVariant(mapper, &mapperTable);
      definition.setElem(L"Mapper", mapperTable);
    }
  }
  const CComPtr<ISubTextureList> slots = optional(ramp, &IGradientRampTexture::get_SubTextures);
  NyGiVariant map1(NyGiVariant::kTable);
  // Slot index 1 belongs to the ramp's own map. The colour is set after the texture import, so the
  // gradient's colour is the one that stands under "Color".
  ImportSubTexture(slots, map1, 1, realWorld, units);
  map1.setElem(L"Color", NyGiVariant(rampColour));
  definition.setElem(L"Map1", map1);

  LONG count = 0;
  check(nodes.get(), nodes->get_Count(&count));
  // Both the flag number and the slot index come from the list position, not from a count of nodes
  // found. If item 1 is missing, item 2 still becomes Flag3 and still reads slot 4, so textures
  // stay with their nodes.
  for (LONG i = 0; i < count; ++i) {
    CComVariant item;
    check(nodes.get(), nodes->get_Item(i, &item));
    const CComPtr<IGradientNode> node = kindOf<IGradientNode>(item);
    // A missing node leaves its number out.
    if (!node) continue;
    NyGiVariant flag(NyGiVariant::kTable);
    const auto colour = optional(node.get(), &IGradientNode::get_Color);
    // A node without a colour gets a default-constructed one, not the white used for the ramp.
    flag.setElem(L"Color", NyGiVariant(colour ? cmColorOf(colour) : NyCmColor()));
    flag.setElem(L"Position", NyGiVariant(double(floatOf(node.get(), &IGradientNode::get_Position))));
    // Truncation drops the fraction toward zero: 2.9 becomes 2 and -1.5 becomes -1.
    flag.setElem(L"InterpType",
                 NyGiVariant(std::int32_t(std::trunc(floatOf(node.get(), &IGradientNode::get_InterpType)))));
    CComBSTR name;
    check(node.get(), node->get_Name(&name));
    flag.setElem(L"Name", NyGiVariant(std::wstring(name.str())));
    // mapSet_ has to be set before a ramp with nodes is imported; otherwise E_POINTER is raised,
    // not returned. A ramp whose list is empty never gets here.
    if (!mapSet_) _com_issue_errorex(E_POINTER, ramp, IGradientRampTexture::iid);
    // Position 0 reads slot 2, the index the exporter gives Flag1.
    ImportSubTexture(slots, flag, int(i) + 2, realWorld, units);
    definition.setElem((L"Flag" + std::to_wstring(i + 1)).c_str(), flag);
  }
  return S_OK;
}
