// The exporter's gradient ramps: the gradient part with its colour and type, the interpolation, the
// noise's eight values and the nodes in order, each node's texture an entry of its own tied by a slot.
#include <string>

#include "exchange/legacy_com.h"
#include "exchange/material_xml_exporter.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/gi_variant.h"

using namespace Exchange;

namespace {

// A colour value holding a new legacy colour; ByObject is on for a true colour (method 194).
HRESULT makeColorValue(const NyCmColor& colour, CComPtr<ILegacyColorValue>& value) {
  // Failures leave in two ways: a failed creation comes back as an HRESULT, while a failed call on
  // an existing object is raised by check as a COM exception. Callers have to allow for both.
  if (const HRESULT hr = create(value); FAILED(hr)) return hr;
  check(value.get(), value->Initialize());
  CComPtr<ILegacyColor> legacy;
  if (const HRESULT hr = create(legacy); FAILED(hr)) return hr;
  check(legacy.get(), legacy->Initialize());
  const NyCmEntityColor rgb = colour.entityColor();
  check(legacy.get(), legacy->put_Red(rgb.red()));
  check(legacy.get(), legacy->put_Green(rgb.green()));
  check(legacy.get(), legacy->put_Blue(rgb.blue()));
  // Only the colour method decides the flag; red, green and blue are written whatever the method
  // is.
  const bool byObject = colour.colorMethod() == NyCmEntityColor::kByColor;
  check(legacy.get(), legacy->put_ByObject(byObject ? VARIANT_TRUE : VARIANT_FALSE));
  check(value.get(), value->put_Color(dispatchOf(legacy)));
  return S_OK;
}

// A new value object of kind Value holding `value`, handed to the owner's put.
template <class Value, class Owner, class Held>
HRESULT putValue(Owner* owner, HRESULT (Owner::*put)(Value*), Held value) {
  // The kind of value object is deduced from the parameter of the put method, so naming the
  // property is enough to create the right class. The object is initialized and filled before the
  // owner sees it.
  CComPtr<Value> made;
  if (const HRESULT hr = create(made); FAILED(hr)) return hr;
  check(made.get(), made->Initialize());
  check(made.get(), made->put_Value(value));
  check(owner, (owner->*put)(made));
  return S_OK;
}

// Writes one noise number as a float value object. An absent element counts as success and leaves
// the property as it was, so a definition may carry any subset of the seven numbers.
template <class Value>
HRESULT putNoiseFloat(IRampNoise* noise, HRESULT (IRampNoise::*put)(Value*), const NyGiVariant* value) {
  if (!value) return S_OK;
  return putValue(noise, put, float(value->asDouble()));
}

// The text has the braced form, 38 characters and a terminator, so the capacity must be at least
// 39.
std::wstring guidText(const GUID& guid) {
  wchar_t text[kGuidTextCapacity];
  StringFromGUID2(guid, text, kGuidTextCapacity);
  return text;
}

}  // namespace

// Fills a ramp whose parts already exist: gradient, interpolation, node set, node list and noise
// are fetched, not created. A null ramp gives E_INVALIDARG and a missing part E_FAIL, both before
// anything is written. Failures after that leave the ramp partly filled.
HRESULT CMaterialXmlExporter::ExportGradientRampTexture(const NyGiVariant& definition,
                                                        IGradientRampTexture* ramp, int units) {
  if (!ramp) return E_INVALIDARG;
  const CComPtr<IGradientParameters> gradient = optional(ramp, &IGradientRampTexture::get_Gradient);
  if (!gradient) return E_FAIL;
  const CComPtr<IGradientInterpolation> interpolation =
      optional(gradient.get(), &IGradientParameters::get_Interpolation);
  if (!interpolation) return E_FAIL;
  const CComPtr<IGradientNodeSet> nodeSet =
      optional(interpolation.get(), &IGradientInterpolation::get_NodeSet);
  if (!nodeSet) return E_FAIL;
  const CComPtr<IGradientNodeList> nodes = optional(nodeSet.get(), &IGradientNodeSet::get_Nodes);
  if (!nodes) return E_FAIL;
  const CComPtr<IRampNoise> noise = optional(gradient.get(), &IGradientParameters::get_Noise);
  if (!noise) return E_FAIL;

  // Carries the latest success code, so the caller gets the last node's result, or that of the
  // steps before when there are no nodes.
  HRESULT last = S_OK;
  const NyGiVariant* map1 = definition.getElem(L"Map1");
  const NyGiVariant* rampColour = map1 ? map1->getElem(L"Color") : nullptr;
  CComPtr<ILegacyColorValue> colourValue;
  if (rampColour) {
    last = makeColorValue(rampColour->asColor(), colourValue);
    if (FAILED(last)) return last;
  }
  // Runs without a colour too: the property is then set to null, which the importer reads as
  // white.
  check(gradient.get(), gradient->put_Color(colourValue));
  if (const NyGiVariant* type = definition.getElem(L"Type"))
    check(gradient.get(), gradient->put_Type(type->asInt()));
  if (const NyGiVariant* type = definition.getElem(L"InterpType"))
    check(interpolation.get(), interpolation->put_InterpType(type->asInt()));

  // The noise type is a LONG held in a value object of its own, unlike the gradient and
  // interpolation types above, which are plain integers on their owners.
  if (const NyGiVariant* type = definition.getElem(L"NoiseType")) {
    last = putValue(noise.get(), &IRampNoise::put_NoiseType, LONG(type->asInt()));
    if (FAILED(last)) return last;
  }
  // All seven puts run while the array is built, and only then are the results tested. One failed
  // creation therefore does not keep the later values from being written, though a raised COM
  // error does end the export at once.
  const HRESULT noiseValues[] = {
      putNoiseFloat(noise.get(), &IRampNoise::put_Amount, definition.getElem(L"Amount")),
      putNoiseFloat(noise.get(), &IRampNoise::put_Size, definition.getElem(L"Size")),
      putNoiseFloat(noise.get(), &IRampNoise::put_Phase, definition.getElem(L"Phase")),
      putNoiseFloat(noise.get(), &IRampNoise::put_Levels, definition.getElem(L"NoiseLevels")),
      putNoiseFloat(noise.get(), &IRampNoise::put_ThresholdLow, definition.getElem(L"NoiseThresholdLow")),
      putNoiseFloat(noise.get(), &IRampNoise::put_ThresholdHigh, definition.getElem(L"NoiseThresholdHigh")),
      putNoiseFloat(noise.get(), &IRampNoise::put_ThresholdSmooth,
                    definition.getElem(L"NoiseThresholdSmooth")),
  };
  for (const HRESULT hr : noiseValues) {
    if (FAILED(hr)) return hr;
  }

  // The walk ends at the first number missing: later flags are not written.
  for (int n = 1;; ++n) {
    // Numbers start at 1 and must run without a gap: with Flag1, Flag2 and Flag4 present, two
    // nodes are written.
    const NyGiVariant* flag = definition.getElem((L"Flag" + std::to_wstring(n)).c_str());
    if (!flag) break;
    const HRESULT hr = exportGradientNode(*flag, n, ramp, nodes, units);
    if (FAILED(hr)) return hr;
    last = hr;
  }
  return last;
}

// Builds one node from its table and appends it to the list as the last step. A failure on the way
// therefore leaves the list without this node, though a texture entry or slot made for it may
// already exist.
HRESULT CMaterialXmlExporter::exportGradientNode(const NyGiVariant& flag, int n, IGradientRampTexture* ramp,
                                                 IGradientNodeList* nodes, int units) {
  CComPtr<IGradientNode> node;
  if (const HRESULT hr = create(node); FAILED(hr)) return hr;
  check(node.get(), node->Initialize());
  if (const NyGiVariant* name = flag.getElem(L"Name"))
    check(node.get(), node->put_Name(CComBSTR(name->asString())));
  if (const NyGiVariant* colour = flag.getElem(L"Color")) {
    CComPtr<ILegacyColorValue> value;
    if (const HRESULT hr = makeColorValue(colour->asColor(), value); FAILED(hr)) return hr;
    check(node.get(), node->put_Color(value));
  }
  // The second value is written as 0 together with the position, and neither is written when the
  // table has no position.
  if (const NyGiVariant* position = flag.getElem(L"Position")) {
    if (const HRESULT hr = putValue(node.get(), &IGradientNode::put_Position, float(position->asDouble()));
        FAILED(hr))
      return hr;
    if (const HRESULT hr = putValue(node.get(), &IGradientNode::put_SecondValue, 0.0f); FAILED(hr)) return hr;
  }
  if (const NyGiVariant* type = flag.getElem(L"InterpType")) {
    // The node's interpolation type travels as a float, unlike the gradient's: 2 goes out as 2.0,
    // and the importer truncates it back to 2.
    if (const HRESULT hr = putValue(node.get(), &IGradientNode::put_InterpType, float(type->asInt()));
        FAILED(hr))
      return hr;
  }
  HRESULT last = S_OK;
  if (const NyGiVariant* sub = flag.getElem(L"SubTexture")) {
    CComPtr<ITextureEntry> entry;
    // This GUID goes to the creation of the entry and is later written into the slot as its
    // TextureId. That shared id is the only tie made here between the slot and the texture.
    GUID guid{};
    CreateObjectWithId(entry, guid);
    last = ExportProceduralTexture(*sub, entry, units);
    if (FAILED(last)) return last;
    // Without an entry no slot is added, and the node goes into the list untextured.
    if (entry) {
      CComPtr<ISubTextureSlot> slot;
      if (const HRESULT hr = create(slot); FAILED(hr)) return hr;
      check(slot.get(), slot->Initialize());
      // Slot index 1 is the one the importer reads for Map1, so nodes start at 2: Flag1 gets index
      // 2 and Flag3 gets index 4. The importer computes the same numbers, and both sides must
      // change together.
      check(slot.get(), slot->put_Index(n + 1));
      check(slot.get(), slot->put_Enabled(1));
      check(slot.get(), slot->put_TextureId(CComBSTR(guidText(guid))));
      // A ramp without a slot list raises E_POINTER here, since the texture could not be tied to
      // it.
      const CComPtr<ISubTextureList> slots = required(ramp, &IGradientRampTexture::get_SubTextures);
      check(slots.get(), slots->Add(dispatchOf(slot)));
    }
  }
  check(nodes, nodes->Add(dispatchOf(node)));
  return last;
}
