/*
 * Builds the tree of legacy COM objects that describes one drawing material. `Init` has to run
 * first: it makes the root with its id, units, flags and, when enabled, the asset data. One of the
 * two material exports then hangs a content object under that root and fills it from the
 * material's channels. Both set `mapSet_` before they reach `ExportChannelMaps`, which refuses to
 * work without it. Failures come back as status codes or as COM errors raised by the checks, so a
 * caller must handle both.
 */
#include "exchange/material_xml_exporter.h"

#include <cstring>
#include <vector>

#include "exchange/legacy_com.h"
#include "exchange/material_xdata.h"
#include "exchange/tessara_setting.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/resbuf.h"

using namespace Exchange;

namespace {

// VARIANT_TRUE is -1, so a plain 1 would not do. The bool parameter also reduces a masked bit such
// as `flags & 4` to true before it is converted.
constexpr VARIANT_BOOL variantBool(bool on) {
  return on ? VARIANT_TRUE : VARIANT_FALSE;
}

// Unit codes (numbered as INSUNITS) that the legacy form knows, with their legacy index; every other
// code is written as 0.
int legacyUnitIndex(std::int32_t unitCode) {
  // Index 8 is reached from code 19 and index 9 from code 10, so the codes 8 and 9 do not pass
  // through but give 0.
  if (unitCode >= 0 && unitCode <= 7) return unitCode;
  if (unitCode == 10) return 9;
  if (unitCode == 19) return 8;
  return 0;
}

// A byte array of the bytes, or null when one cannot be made.
SAFEARRAY* byteArrayOf(const std::vector<unsigned char>& bytes) {
  // The caller owns the returned array and has to destroy it.
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
  void* data = nullptr;
  // SafeArrayDestroy accepts null, so one branch serves both a failed creation and a failed
  // access.
  if (array == nullptr || FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return nullptr;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  // The access locks the array, and a locked array cannot be destroyed, so the lock must go before
  // the array is handed out.
  SafeArrayUnaccessData(array);
  return array;
}

// A new colour of the material colour's red, green and blue scaled by `scale` (truncated), coming
// from the object when the colour's method is 0.
HRESULT newColor(const NyGiMaterialColor& colour, double scale, CComPtr<ILegacyColor>& made) {
  if (const HRESULT hr = create(made); FAILED(hr)) return hr;
  const NyCmEntityColor& rgb = colour.color();
  // A component of 255 with a scale of 0.5 gives 127.5 and is written as 127; a scale of 1.0
  // leaves it as it is.
  check(made.get(), made->put_Red(static_cast<LONG>(rgb.red() * scale)));
  check(made.get(), made->put_Green(static_cast<LONG>(rgb.green() * scale)));
  check(made.get(), made->put_Blue(static_cast<LONG>(rgb.blue() * scale)));
  check(made.get(), made->put_ByObject(variantBool(colour.method() == NyGiMaterialColor::kInherit)));
  return S_OK;
}

template <class Channel>
HRESULT exportColor(const NyDbMaterial* material, Channel* channel, const NyGiMaterialColor& colour) {
  // The material serves only as a guard here. The colour exporters skip reading the colour when
  // there is none, and this test keeps their default colour from being written.
  if (!material || !channel) return E_INVALIDARG;
  CComPtr<ILegacyColor> made;
  if (const HRESULT hr = newColor(colour, 1.0, made); FAILED(hr)) return hr;
  check(channel, channel->put_Color(dispatchOf(made)));
  return S_OK;
}

// Writes into the value object the owner already holds instead of giving it a new one. `Declaring`
// is deduced apart from `Owner`, so a getter inherited from a base interface still matches.
template <class Owner, class Declaring>
void putFloat(Owner* owner, HRESULT (Declaring::*getter)(ILegacyFloatValue**), float value) {
  const CComPtr<ILegacyFloatValue> held = required(owner, getter);
  check(held.get(), held->put_Value(value));
}

template <class Owner, class Declaring>
void putInt(Owner* owner, HRESULT (Declaring::*getter)(ILegacyIntValue**), LONG value) {
  const CComPtr<ILegacyIntValue> held = required(owner, getter);
  check(held.get(), held->put_Value(value));
}

// The counterpart of `putFloat`; `exportTemplate` uses it to take over values already written to
// the physical properties.
template <class Owner, class Declaring>
float getFloat(Owner* owner, HRESULT (Declaring::*getter)(ILegacyFloatValue**)) {
  const CComPtr<ILegacyFloatValue> held = required(owner, getter);
  FLOAT value = 0;
  check(held.get(), held->get_Value(&value));
  return value;
}

}  // namespace

// The extended data is read here, once; changes made to it after construction do not show in the
// export.
CMaterialXmlExporter::CMaterialXmlExporter(const NyDbMaterial* material)
    : material_(material), xdata_(material) {}

int CMaterialXmlExporter::Init() {
  if (!material_) return 0;
  if (FAILED(create(root_))) return 0;
  check(root_.get(), root_->Initialize());
  // Each run makes a new id, so two exports of the same material differ in it. StringFromGUID2
  // answers 0 when the buffer is too short.
  GUID guid;
  wchar_t guidText[kGuidTextCapacity];
  if (FAILED(CoCreateGuid(&guid)) || StringFromGUID2(guid, guidText, kGuidTextCapacity) == 0) return 0;
  check(root_.get(), root_->put_Id(CComBSTR(guidText)));
  check(root_.get(), root_->put_Creator(CComBSTR(L"KORB")));
  if (FAILED(ExportLegacyType(required(root_.get(), &ILegacyMaterial::get_Units)))) return 0;
  check(root_.get(), root_->put_Description(CComBSTR(material_->description())));
  // The fallback 3 is the value the default list holds for this item, so a material without a list
  // exports like one with an untouched list.
  const auto item2 = xdata_.value(kXdataLegacyRoot, NyDb::kDxfXdInteger16, 3);
  check(root_.get(), root_->put_Item2Value(static_cast<SHORT>(item2)));
  const auto flags = xdata_.value(kXdataFlags, NyDb::kDxfXdInteger32, 0);
  // The first flag goes out as the number 0 or 1, the other two as VARIANT_BOOL. Flags 5 give 1,
  // VARIANT_FALSE and VARIANT_TRUE.
  check(root_.get(), root_->put_Flag1(flags & 1));
  check(root_.get(), root_->put_Flag2(variantBool(flags & 2)));
  check(root_.get(), root_->put_Flag4(variantBool(flags & 4)));
  // These switches come from the channel flags alone, so one can be on although
  // `ExportChannelMaps` finds no map to write for that channel.
  const int channels = material_->channelFlags();
  check(root_.get(), root_->put_DiffuseMapOn(variantBool(channels & NyDbMaterial::kUseDiffuse)));
  check(root_.get(), root_->put_OpacityMapOn(variantBool(channels & NyDbMaterial::kUseOpacity)));
  check(root_.get(), root_->put_ReflectionMapOn(variantBool(channels & NyDbMaterial::kUseReflection)));
  check(root_.get(), root_->put_BumpMapOn(variantBool(channels & NyDbMaterial::kUseBump)));
  // The asset data comes last and is optional: without it the root is already complete.
  if (!isTessaraEnabled()) return 1;
  return exportAssetData();
}

int CMaterialXmlExporter::exportAssetData() {
  std::vector<unsigned char> bytes;
  std::wstring name;
  // A material without asset data is a normal case and answers 1; only an array that cannot be
  // made gives 0.
  if (nydbGetMaterialBlob(material_, false, bytes, name) != Korb::eOk || bytes.empty()) return 1;
  // The blob object is created only once there are bytes for it, and has to exist before it is
  // fetched in the next step.
  check(root_.get(), root_->CreateBlob());
  const CComPtr<ILegacyMaterialBlob> blob = required(root_.get(), &ILegacyMaterial::get_Blob);
  check(blob.get(), blob->put_Name(CComBSTR(name)));
  check(blob.get(), blob->put_Format(14));
  check(blob.get(), blob->put_Length1(static_cast<LONG>(bytes.size())));
  SAFEARRAY* part1 = byteArrayOf(bytes);
  if (!part1) return 0;
  // The status is kept and checked only after the array is destroyed, because an error raised by
  // the check would otherwise leak the array.
  const HRESULT put1 = blob->put_Data1(part1);
  SafeArrayDestroy(part1);
  check(blob.get(), put1);
  // The second part is optional too: if it is missing, the blob keeps the first part alone.
  // `bytes` can be reused because the first part has already been copied into its array.
  if (nydbGetMaterialBlob(material_, true, bytes, name) != Korb::eOk || bytes.empty()) return 1;
  check(blob.get(), blob->put_Length2(static_cast<LONG>(bytes.size())));
  SAFEARRAY* part2 = byteArrayOf(bytes);
  if (!part2) return 0;
  const HRESULT put2 = blob->put_Data2(part2);
  SafeArrayDestroy(part2);
  check(blob.get(), put2);
  return 1;
}

HRESULT CMaterialXmlExporter::ExportLegacyType(ILegacyUnits* units) {
  if (!material_ || !units) return E_INVALIDARG;
  // The defaults go in first, and the unit replaces them only when its legacy index is not 0. A
  // material without a stored unit reads as code 0 and therefore keeps units 0.
  check(units, units->put_Factor(1.0f));
  check(units, units->put_Units(0));
  const auto code = xdata_.value(kXdataUnits, NyDb::kDxfXdInteger16, 0);
  if (const int index = legacyUnitIndex(code); index != 0) check(units, units->put_Units(index));
  return S_OK;
}

HRESULT CMaterialXmlExporter::ExportStandardMaterial() {
  if (!root_) return E_NOINTERFACE;
  if (!material_) return E_FAIL;
  const int model = material_->illuminationModel();
  CComPtr<IStandardMtl> content;
  if (const HRESULT hr = create(content); FAILED(hr)) return hr;
  check(content.get(), content->Initialize());
  // The content has to hang under the root before a shader is exported, because `exportShader`
  // fetches it back from there.
  check(root_.get(), root_->put_Content(dispatchOf(content)));
  check(content.get(), content->put_Name(CComBSTR(material_->name())));
  // A model other than 0 or 1 exports no shader and still counts as success: the content then has
  // its name but no shader set here.
  HRESULT shader = S_OK;
  if (model == 0) shader = ExportShaderWithSpecular();
  if (model == 1) shader = ExportShaderWithoutSpecular();
  return FAILED(shader) ? shader : S_OK;
}

HRESULT CMaterialXmlExporter::ExportShaderWithSpecular() {
  return exportShader<IShaderWithSpecular>(true);
}

HRESULT CMaterialXmlExporter::ExportShaderWithoutSpecular() {
  return exportShader<IShaderWithoutSpecular>(false);
}

// One operation on the two shader classes: the one with specular carries a specular record and
// answers E_NOINTERFACE without a material, the other E_FAIL.
template <class Shader>
HRESULT CMaterialXmlExporter::exportShader(bool withSpecular) {
  if (!root_) return E_NOINTERFACE;
  if (!material_) return withSpecular ? E_NOINTERFACE : E_FAIL;
  CComVariant held;
  check(root_.get(), root_->get_Content(&held));
  // The content is taken from the root and not passed in, so its kind is tested twice: it must be
  // an object at all, and then a standard material. An architectural content or an empty root ends
  // with E_INVALIDARG.
  if (held.vt != VT_DISPATCH) return E_INVALIDARG;
  const CComPtr<IStandardMtl> content = kindOf<IStandardMtl>(held);
  if (!content) return E_INVALIDARG;
  CComPtr<Shader> shader;
  if (const HRESULT hr = create(shader); FAILED(hr)) return hr;
  check(shader.get(), shader->Initialize());
  check(content.get(), content->put_Shader(dispatchOf(shader)));
  // Kept in the member for `ExportChannelMaps`, which runs at the end and is shared with the
  // architectural export.
  mapSet_ = required(shader.get(), &Shader::get_MapSet);
  const CComPtr<IShaderChannels> channels = required(shader.get(), &Shader::get_Channels);
  // Takes an empty pointer just for its type, creates the record and fills it with the given
  // method. It joins the list only after the filling has succeeded, so a failed record never
  // appears there.
  const auto add = [&](auto record, auto fill) -> HRESULT {
    if (const HRESULT hr = create(record); FAILED(hr)) return hr;
    if (const HRESULT hr = (this->*fill)(record); FAILED(hr)) return hr;
    const CComPtr<ILegacyObjectList> list = required(channels.get(), &IShaderChannels::get_Items);
    check(list.get(), list->Add(dispatchOf(record)));
    return S_OK;
  };
  // The records enter the list in the order of these calls, and the first failure skips all that
  // follow.
  HRESULT hr = add(CComPtr<IAmbientChannel>(), &CMaterialXmlExporter::ExportAmbientColor);
  if (SUCCEEDED(hr)) hr = add(CComPtr<IDiffuseChannel>(), &CMaterialXmlExporter::ExportDiffuseColor);
  if (SUCCEEDED(hr) && withSpecular)
    hr = add(CComPtr<ISpecularChannel>(), &CMaterialXmlExporter::ExportSpecularColor);
  // Shininess is written for both shaders, although only one of them gets a specular record.
  if (SUCCEEDED(hr)) hr = add(CComPtr<IShininessChannel>(), &CMaterialXmlExporter::ExportShininess);
  if (SUCCEEDED(hr)) hr = add(CComPtr<IOpacityChannel>(), &CMaterialXmlExporter::ExportOpacity);
  if (SUCCEEDED(hr))
    hr = add(CComPtr<ISelfIlluminationChannel>(), &CMaterialXmlExporter::ExportSelfIllumination);
  if (FAILED(hr)) return hr;
  if (const HRESULT parameters =
          ExportExtendedParameters(required(shader.get(), &Shader::get_ExtendedParameters));
      FAILED(parameters)) {
    return parameters;
  }
  const HRESULT maps = ExportChannelMaps();
  return FAILED(maps) ? maps : S_OK;
}

HRESULT CMaterialXmlExporter::ExportAmbientColor(IAmbientChannel* channel) {
  NyGiMaterialColor colour;
  // Without a material the colour stays at its default, and `exportColor` then answers
  // E_INVALIDARG.
  if (material_) material_->getAmbient(colour);
  return exportColor(material_, channel, colour);
}

HRESULT CMaterialXmlExporter::ExportDiffuseColor(IDiffuseChannel* channel) {
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  if (material_) material_->getDiffuse(colour, map);
  return exportColor(material_, channel, colour);
}

HRESULT CMaterialXmlExporter::ExportSpecularColor(ISpecularChannel* channel) {
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  // The gloss is read only because the getter delivers it along with the colour; `ExportShininess`
  // reads it again for its own record.
  double gloss = 0;
  if (material_) material_->getSpecular(colour, map, gloss);
  return exportColor(material_, channel, colour);
}

HRESULT CMaterialXmlExporter::ExportShininess(IShininessChannel* channel) {
  if (!material_ || !channel) return E_INVALIDARG;
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double gloss = 0;
  material_->getSpecular(colour, map, gloss);
  // The fraction becomes a whole percentage by truncation: 0.5 gives 50 and 0.255 gives 25.
  check(channel, channel->put_Percent(static_cast<LONG>(gloss * 100)));
  return S_OK;
}

HRESULT CMaterialXmlExporter::ExportOpacity(IOpacityChannel* channel) {
  if (!material_ || !channel) return E_INVALIDARG;
  double percentage = 0;
  NyGiMaterialMap map;
  material_->getOpacity(percentage, map);
  check(channel, channel->put_Percent(static_cast<LONG>(percentage * 100)));
  return S_OK;
}

HRESULT CMaterialXmlExporter::ExportSelfIllumination(ISelfIlluminationChannel* channel) {
  if (!material_ || !channel) return E_INVALIDARG;
  CComPtr<ISelfIlluminationAmount> amount;
  if (const HRESULT hr = create(amount); FAILED(hr)) return hr;
  check(channel, channel->put_Amount(dispatchOf(amount)));
  check(amount.get(), amount->put_Percent(static_cast<LONG>(material_->selfIllumination() * 100)));
  return S_OK;
}

// The scales differ. The refraction index is written as it is, while reflectivity and translucence
// become percentages, so a reflectivity of 1.0 is written as 100.
HRESULT CMaterialXmlExporter::ExportExtendedParameters(IExtendedParameters* parameters) {
  if (!material_ || !parameters) return E_INVALIDARG;
  double index = 0;
  NyGiMaterialMap map;
  material_->getRefraction(index, map);
  const CComPtr<IRefraction> refraction = required(parameters, &IExtendedParameters::get_Refraction);
  putFloat(refraction.get(), &IRefraction::get_Index, static_cast<float>(index));
  const CComPtr<IReflectivity> reflectivity = required(parameters, &IExtendedParameters::get_Reflectivity);
  putFloat(reflectivity.get(), &IReflectivity::get_Amount,
           static_cast<float>(material_->reflectivity()) * 100.0f);
  check(parameters, parameters->put_Translucence(static_cast<float>(material_->translucence() * 100.0)));
  return S_OK;
}

HRESULT CMaterialXmlExporter::ExportChannelMaps() {
  // Fails when no content export has set `mapSet_` yet, so this cannot be the first step after
  // `Init`.
  if (!material_ || !mapSet_) return E_INVALIDARG;
  const std::wstring& name = material_->name();
  const int flags = material_->channelFlags();
  const int units = xdata_.value(kXdataUnits, NyDb::kDxfXdInteger16, 0);
  NyGiMaterialColor colour;
  // The position fixes the channel number passed to `ExportMap`: 1 diffuse, 2 opacity, 3 bump, 4
  // reflection. Reordering the reads below would put maps into the wrong channel.
  NyGiMaterialMap maps[4];
  double value = 0;
  material_->getDiffuse(colour, maps[0]);
  material_->getOpacity(value, maps[1]);
  material_->getBump(maps[2]);
  material_->getReflection(maps[3]);
  for (int channel = 1; channel <= 4; ++channel) {
    const NyGiMaterialMap& map = maps[channel - 1];
    // A map equal to a default one means the channel has none. Maps with the scene as their source
    // are left out as well, and neither case is a failure.
    if (map == NyGiMaterialMap() || map.source() == NyGiMaterialMap::kScene) continue;
    if (const HRESULT hr = ExportMap(map, channel, name.c_str(), flags, units); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT CMaterialXmlExporter::ExportArchitecturalMaterial() {
  if (!root_) return E_NOINTERFACE;
  if (!material_) return E_FAIL;
  CComPtr<IArchitecturalMaterial> content;
  if (const HRESULT hr = create(content); FAILED(hr)) return hr;
  check(content.get(), content->Initialize());
  check(root_.get(), root_->put_Content(dispatchOf(content)));
  check(content.get(), content->put_Name(CComBSTR(material_->name())));
  const CComPtr<IPhysicalProperties> physical =
      required(content.get(), &IArchitecturalMaterial::get_PhysicalProperties);
  const CComPtr<IMaterialTemplate> materialTemplate =
      required(content.get(), &IArchitecturalMaterial::get_Template);
  mapSet_ = required(content.get(), &IArchitecturalMaterial::get_MapSet);
  // The physical properties have to be filled before the template, which reads four of its values
  // back from them.
  exportPhysicalProperties(physical);
  exportTemplate(materialTemplate, physical);
  const HRESULT maps = ExportChannelMaps();
  return FAILED(maps) ? maps : S_OK;
}

// Relies on its caller for a material that is not null. It returns nothing, so a failure leaves it
// only as a raised error.
void CMaterialXmlExporter::exportPhysicalProperties(IPhysicalProperties* physical) {
  using P = IPhysicalProperties;
  NyGiMaterialColor diffuse, specular;
  // One map variable serves all the getters because the maps are not used here;
  // `ExportChannelMaps` reads them itself.
  NyGiMaterialMap map;
  double refraction = 0, gloss = 0, opacity = 0;
  material_->getDiffuse(diffuse, map);
  material_->getRefraction(refraction, map);
  material_->getSpecular(specular, map, gloss);
  material_->getOpacity(opacity, map);
  CComPtr<ILegacyColor> colour;
  Korb::checkHResult(newColor(diffuse, 1.0, colour));
  const CComPtr<ILegacyColorValue> diffuseValue = required(physical, &P::get_DiffuseColor);
  check(diffuseValue.get(), diffuseValue->put_Color(dispatchOf(colour)));
  putFloat(physical, &P::get_RefractionIndex, static_cast<float>(refraction));
  putFloat(physical, &P::get_Glossiness, static_cast<float>(gloss));
  // The legacy form stores the opposite of opacity: an opacity of 0.25 becomes a transparency of
  // 0.75.
  putFloat(physical, &P::get_Transparency, static_cast<float>(1.0 - opacity));
  putFloat(physical, &P::get_Translucency, static_cast<float>(material_->translucence()));
  // In luminance mode 0 the value comes from self-illumination as a percentage, so 0.4 gives 40.
  // In the other modes the material's own luminance is taken unscaled.
  const double luminance =
      material_->luminanceMode() == 0 ? material_->selfIllumination() * 100 : material_->luminance();
  putFloat(physical, &P::get_Luminance, static_cast<float>(luminance));
  putFloat(physical, &P::get_FactorB, 1.0f);
  putFloat(physical, &P::get_FactorA, 1.0f);
  putInt(physical, &P::get_TwoSided, material_->twoSided() ? 1 : 0);
  // The four scales are divided by 100 on the way out, so 100 becomes a factor of 1.0.
  putFloat(physical, &P::get_ColorBleedScale, static_cast<float>(material_->colorBleedScale()) / 100.0f);
  putFloat(physical, &P::get_IndirectBumpScale, static_cast<float>(material_->indirectBumpScale()) / 100.0f);
  putFloat(physical, &P::get_ReflectanceScale, static_cast<float>(material_->reflectanceScale()) / 100.0f);
  putFloat(physical, &P::get_TransmittanceScale,
           static_cast<float>(material_->transmittanceScale()) / 100.0f);
  // Mode 1 is written as 1 and every other mode as 0.
  putInt(physical, &P::get_LuminanceMode, material_->luminanceMode() == 1 ? 1 : 0);
}

void CMaterialXmlExporter::exportTemplate(IMaterialTemplate* materialTemplate,
                                          IPhysicalProperties* physical) {
  using T = IMaterialTemplate;
  using P = IPhysicalProperties;
  std::wstring templateName;
  // The status can be ignored: when the item is missing or not a text, the name stays empty and is
  // written that way.
  xdata_.get(kXdataTemplate, NyDb::kDxfXdAsciiString, nullptr, &templateName);
  check(materialTemplate, materialTemplate->put_Name(CComBSTR(templateName)));
  // For another model the value object is left as it was when the content was initialized.
  if (const int model = material_->illuminationModel(); model == 0 || model == 1) {
    const CComPtr<IIlluminationModelValue> value = required(materialTemplate, &T::get_IlluminationModel);
    check(value.get(), value->put_Value(model));
  }
  NyGiMaterialColor diffuse;
  NyGiMaterialMap map;
  material_->getDiffuse(diffuse, map);
  CComPtr<ILegacyColor> colour;
  // Unlike the physical properties, the template gets the diffuse colour dimmed by the
  // reflectivity: a red of 128 with reflectivity 0.5 is written as 64.
  Korb::checkHResult(newColor(diffuse, material_->reflectivity(), colour));
  const CComPtr<ILegacyColorValue> colourValue = required(materialTemplate, &T::get_Color);
  check(colourValue.get(), colourValue->put_Color(dispatchOf(colour)));
  putFloat(materialTemplate, &T::get_ColorLow, 0.0f);
  putFloat(materialTemplate, &T::get_ColorHigh, 1.0f);
  // Read back from the physical properties and not from the material, so both places hold the same
  // number. Transparency, translucency and the refraction index below follow the same way, each
  // with its lower and upper bound.
  putFloat(materialTemplate, &T::get_Glossiness, getFloat(physical, &P::get_Glossiness));
  putFloat(materialTemplate, &T::get_GlossinessLow, 0.0f);
  putFloat(materialTemplate, &T::get_GlossinessHigh, 1.0f);
  putFloat(materialTemplate, &T::get_Transparency, getFloat(physical, &P::get_Transparency));
  putFloat(materialTemplate, &T::get_TransparencyLow, 0.0f);
  putFloat(materialTemplate, &T::get_TransparencyHigh, 1.0f);
  putFloat(materialTemplate, &T::get_Translucency, getFloat(physical, &P::get_Translucency));
  putFloat(materialTemplate, &T::get_TranslucencyLow, 0.0f);
  putFloat(materialTemplate, &T::get_TranslucencyHigh, 1.0f);
  putFloat(materialTemplate, &T::get_RefractionIndex, getFloat(physical, &P::get_RefractionIndex));
  // The refraction index is bounded by 1 and 10, where the other ranges run from 0 to 1.
  putFloat(materialTemplate, &T::get_RefractionIndexLow, 1.0f);
  putFloat(materialTemplate, &T::get_RefractionIndexHigh, 10.0f);
}
