// The importer's channel kind: the shader's channel records, its extended parameters or refraction
// list, and its map set.
#include "exchange/legacy_colors.h"
#include "exchange/legacy_com.h"
#include "exchange/material_xml_importer.h"
#include "hostapi/db/material.h"

using namespace Exchange;

namespace {

// Takes any record interface that has get_Color. The colour arrives as a VARIANT, whose content
// materialColorOfHeld turns into a host colour.
NyGiMaterialColor recordColour(auto* record) {
  CComVariant held;
  check(record, record->get_Color(&held));
  return materialColorOfHeld(held);
}

// An amount in percent as a fraction; one outside 0 to 100 counts as 0.
double percentWithin(float percent) {
  // 45 gives 0.45 and 100 gives 1, while 120 gives 0 rather than 1.
  if (percent < 0 || percent > 100) return 0;
  return percent / 100.0;
}

template <class Shader>
CComPtr<IExtendedParameters> secondPart(Shader* shader) {
  return optional(shader, &Shader::get_ExtendedParameters);
}

}  // namespace

// This overload and the next two differ in the interface type alone; importShader reads the
// channel records, the extended parameters and the map set for them.
HRESULT CMaterialXmlImporter::ImportShaderChannels(IShaderWithoutSpecular* shader) {
  return importShader(shader);
}
HRESULT CMaterialXmlImporter::ImportShaderChannels(IShaderWithSpecular* shader) {
  return importShader(shader);
}
HRESULT CMaterialXmlImporter::ImportShaderChannels(IShaderKind6* shader) {
  return importShader(shader);
}
HRESULT CMaterialXmlImporter::ImportShaderChannels(IShaderKind7* shader) {
  return importShader(shader);
}

// The kind with a translucent colour takes its second part but does not read it.
HRESULT CMaterialXmlImporter::ImportShaderChannels(IShaderKind3* shader) {
  if (!material_ || !shader) return E_INVALIDARG;
  bool ran = false;
  // The true asks importRecords to work out the translucence from the record colours, since this
  // kind does not take it from its extended parameters.
  HRESULT result = importRecords(shader, true, ran);
  secondPart(shader);
  // The last part present decides the returned status: with a map set it is that of ImportMapList,
  // without one that of the records.
  if (const CComPtr<IMapSet> maps = optional(shader, &IShaderKind3::get_MapSet)) result = ImportMapList(maps);
  return result;
}

HRESULT CMaterialXmlImporter::ImportShaderChannels(IShaderKind5* shader) {
  if (!material_ || !shader) return E_INVALIDARG;
  bool ran = false;
  HRESULT result = importRecords(shader, false, ran);
  // The refraction index comes from a list here instead of extended parameters, so this path
  // leaves the material's reflectivity and translucence as they were.
  if (const CComPtr<IRefractionList> list = optional(shader, &IShaderKind5::get_RefractionList))
    result = ImportRefractionList(list);
  if (const CComPtr<IMapSet> maps = optional(shader, &IShaderKind5::get_MapSet)) result = ImportMapList(maps);
  return result;
}

template <class Shader>
HRESULT CMaterialXmlImporter::importShader(Shader* shader) {
  // Both are tested before the first write, because the steps below use the material and the
  // shader without asking again.
  if (!material_ || !shader) return E_INVALIDARG;
  bool ran = false;
  HRESULT result = importRecords(shader, false, ran);
  if (const CComPtr<IExtendedParameters> parameters = secondPart(shader))
    result = ImportExtendedParameters(parameters);
  if (const CComPtr<IMapSet> maps = optional(shader, &Shader::get_MapSet)) result = ImportMapList(maps);
  return result;
}

template <class Shader>
HRESULT CMaterialXmlImporter::importRecords(Shader* shader, bool withTranslucence, bool& ran) {
  HRESULT result = S_OK;
  const CComPtr<IShaderChannels> channels = optional(shader, &Shader::get_Channels);
  // A shader without channels counts as success and leaves the translucence alone, even when
  // withTranslucence is set.
  if (!channels) return result;
  const CComPtr<ILegacyObjectList> items = required(channels.get(), &IShaderChannels::get_Items);
  LONG count = 0;
  check(items.get(), items->get_Count(&count));
  CComPtr<ITranslucentColorChannel> translucent;
  CComPtr<IDiffuseChannel> diffuse;
  for (LONG i = 0; i < count; ++i) {
    CComVariant record;
    check(items.get(), items->get_Item(i, &record));
    result = ImportChannelColorAndMap(record);
    ran = true;
    // A failed record does not end the loop; it is just not considered for the translucence. Of
    // several records of one kind the first is kept for the ratio, although each of them has
    // already been applied to the material.
    if (!withTranslucence || FAILED(result)) continue;
    if (!translucent) translucent = kindOf<ITranslucentColorChannel>(record);
    if (!diffuse) diffuse = kindOf<IDiffuseChannel>(record);
  }
  if (withTranslucence) {
    // The translucent colour is measured against the diffuse one, so both records are needed; with
    // either missing the translucence becomes 0. This has to wait for the end of the loop because
    // the two may come in either order.
    const double ratio = translucent && diffuse ? materialColorRatio(recordColour(translucent.get()),
                                                                     recordColour(diffuse.get()))
                                                : 0.0;
    material_->setTranslucence(ratio);
  }
  return result;
}

// Finds the kind of a record by asking it for one channel interface after another, and changes the
// matching property of the material. A record of no known kind is passed over with S_OK, so it
// does not stop the import.
HRESULT CMaterialXmlImporter::ImportChannelColorAndMap(const VARIANT& record) {
  if (!material_) return E_INVALIDARG;
  // One kind per record, by this order of priority.
  if (const auto self = kindOf<ISelfIlluminationChannel>(record)) {
    CComVariant held;
    check(self.get(), self->get_Amount(&held));
    // The percentage sits in a nested object; an amount of another kind leaves the
    // self-illumination unchanged.
    if (const auto amount = kindOf<ISelfIlluminationAmount>(held)) {
      LONG percent = 0;
      check(amount.get(), amount->get_Percent(&percent));
      material_->setSelfIllumination(percent / 100.0);
    }
    return S_OK;
  }
  if (const auto ambient = kindOf<IAmbientChannel>(record)) {
    material_->setAmbient(recordColour(ambient.get()));
    return S_OK;
  }
  // Scratch for the present values. The host sets a channel's colour, map and gloss together, so
  // the branches below read the channel first, replace one part and write the rest back; without
  // the read a colour record would wipe the map.
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  const auto setDiffuse = [&](const NyGiMaterialColor& from) {
    material_->getDiffuse(colour, map);
    material_->setDiffuse(from, map);
    return S_OK;
  };
  if (const auto diffuse = kindOf<IDiffuseChannel>(record)) return setDiffuse(recordColour(diffuse.get()));
  double gloss = 0;
  if (const auto specular = kindOf<ISpecularChannel>(record)) {
    material_->getSpecular(colour, map, gloss);
    material_->setSpecular(recordColour(specular.get()), map, gloss);
    return S_OK;
  }
  if (const auto opacity = kindOf<IOpacityChannel>(record)) {
    LONG percent = 0;
    check(opacity.get(), opacity->get_Percent(&percent));
    double old = 0;
    material_->getOpacity(old, map);
    material_->setOpacity(percent / 100.0, map);
    return S_OK;
  }
  // Shininess is the gloss of the specular channel. Since this branch keeps the colour and the
  // specular branch keeps the gloss, the two records may come in either order.
  if (const auto shininess = kindOf<IShininessChannel>(record)) {
    LONG percent = 0;
    check(shininess.get(), shininess->get_Percent(&percent));
    material_->getSpecular(colour, map, gloss);
    material_->setSpecular(colour, map, percent / 100.0);
    return S_OK;
  }
  // Writes to the same diffuse channel as IDiffuseChannel, so when a list holds both kinds the
  // later record wins.
  if (const auto diffuseB = kindOf<IDiffuseChannelB>(record)) return setDiffuse(recordColour(diffuseB.get()));
  return S_OK;
}

HRESULT CMaterialXmlImporter::ImportExtendedParameters(IExtendedParameters* parameters) {
  if (!material_ || !parameters) return E_INVALIDARG;
  const CComPtr<IRefraction> refraction = optional(parameters, &IExtendedParameters::get_Refraction);
  // Refraction and its index are a precondition for the whole part: without them reflectivity and
  // translucence are not read either, and the material stays unchanged.
  if (!refraction) return E_INVALIDARG;
  const CComPtr<ILegacyFloatValue> index = optional(refraction.get(), &IRefraction::get_Index);
  if (!index) return E_INVALIDARG;
  FLOAT value = 0;
  check(index.get(), index->get_Value(&value));
  double old = 0;
  NyGiMaterialMap map;
  // Read for the map alone, which setRefraction would otherwise replace.
  material_->getRefraction(old, map);
  material_->setRefraction(value, map);
  const CComPtr<IReflectivity> reflectivity = required(parameters, &IExtendedParameters::get_Reflectivity);
  const CComPtr<ILegacyFloatValue> amount = required(reflectivity.get(), &IReflectivity::get_Amount);
  FLOAT percent = 0;
  check(amount.get(), amount->get_Value(&percent));
  material_->setReflectivity(percentWithin(percent));
  FLOAT translucence = 0;
  check(parameters, parameters->get_Translucence(&translucence));
  material_->setTranslucence(percentWithin(translucence));
  return S_OK;
}

HRESULT CMaterialXmlImporter::ImportRefractionList(IRefractionList* list) {
  if (!material_ || !list) return E_INVALIDARG;
  const CComPtr<ILegacyObjectList> items = required(list, &IRefractionList::get_Items);
  LONG count = 0;
  check(items.get(), items->get_Count(&count));
  CComPtr<ILegacyFloatValue> last;
  for (LONG i = 0; i < count; ++i) {
    CComVariant item;
    check(items.get(), items->get_Item(i, &item));
    // Overwritten on each pass, so the last item decides: 1.3 followed by 1.5 gives 1.5. An empty
    // list, or one that ends in an item of another kind, leaves the refraction as it was.
    last = kindOf<ILegacyFloatValue>(item);
  }
  if (!last) return S_OK;
  FLOAT value = 0;
  check(last.get(), last->get_Value(&value));
  double old = 0;
  NyGiMaterialMap map;
  material_->getRefraction(old, map);
  material_->setRefraction(value, map);
  return S_OK;
}
