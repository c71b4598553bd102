/*
 * Turns one legacy XML material node into property writes on a drawing material. Import drives the
 * steps: LoadXml fills the root object and stores the unit code, the content kind picks the
 * standard or the architectural path, and ImportTessaraBlob then adds description, asset data and
 * flags. The later steps read the root that LoadXml leaves in a member, so it has to run first.
 * The architectural path also depends on its own order, because the luminance mode decides where
 * the luminance value goes. Writes go straight to the material, so a run that ends in 0 can still
 * have changed it.
 */
#include "exchange/material_xml_importer.h"

#include <cwctype>
#include <type_traits>

#include "exchange/legacy_colors.h"
#include "exchange/legacy_com.h"
#include "exchange/material_xdata.h"
#include "exchange/tessara_setting.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/resbuf.h"

using namespace Exchange;

namespace {

// The legacy unit index as a unit code numbered as INSUNITS numbers them.
std::int16_t unitCodeOf(LONG legacyIndex) {
  // Indexes 0 to 7 keep their number, while 8 becomes 19 and 9 becomes 10. Anything else, such as
  // -1 or 12, falls back to 0, which is unitless.
  if (legacyIndex >= 0 && legacyIndex <= 7) return static_cast<std::int16_t>(legacyIndex);
  if (legacyIndex == 8) return 19;
  if (legacyIndex == 9) return 10;
  return 0;
}

// A byte array that is released on every path.
struct ByteArray {
  // Getters fill this member through its address, and the struct then owns the array. Keep it as a
  // local and do not copy it, since each copy would destroy the same array.
  SAFEARRAY* array = nullptr;
  ~ByteArray() { SafeArrayDestroy(array); }
};

// A part of the asset data: its length must be above 0, within the cap and the array's element
// count, or the part is refused.
bool readPart(SAFEARRAY* data, LONG length, std::vector<unsigned char>& bytes) {
  if (length <= 0 || length > kMaxAssetDataBytes) return false;
  // The stated length has to equal the element count exactly: an array of 100 bytes declared as 99
  // is refused, not trimmed.
  return copySafeArrayBytes(data, bytes) && bytes.size() == static_cast<std::size_t>(length);
}

// Reads an optional float wrapper. The returned pointer doubles as the "was present" answer, and
// value is left untouched when it is null, so callers test the result before using value. Owner
// and Declaring are separate so that a getter inherited from a base interface can be passed.
template <class Owner, class Declaring>
CComPtr<ILegacyFloatValue> floatValue(Owner* owner, HRESULT (Declaring::*getter)(ILegacyFloatValue**),
                                      double& value) {
  CComPtr<ILegacyFloatValue> held = optional(owner, getter);
  if (held) {
    FLOAT read = 0;
    check(held.get(), held->get_Value(&read));
    value = read;
  }
  return held;
}

template <class Owner, class Declaring>
CComPtr<ILegacyIntValue> intValue(Owner* owner, HRESULT (Declaring::*getter)(ILegacyIntValue**),
                                  LONG& value) {
  CComPtr<ILegacyIntValue> held = optional(owner, getter);
  if (held) check(held.get(), held->get_Value(&value));
  return held;
}

// Texture ids compare as texts in the user's locale, which for the ids the model writes means
// without regard to case.
bool sameTextureId(const std::wstring& a, const std::wstring& b) {
  // Ids of different length never match, and two empty ids do. Case is folded one character at a
  // time by the C library's current locale.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

}  // namespace

// The buffer is cleared first, so a false return leaves it empty rather than holding bytes from an
// earlier call. Arrays of another element type are refused, not converted.
bool copySafeArrayBytes(SAFEARRAY* array, std::vector<unsigned char>& buffer) {
  buffer.clear();
  VARTYPE type = VT_EMPTY;
  if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetVartype(array, &type)) || type != VT_UI1) {
    return false;
  }
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)) ||
      upper < lower) {
    return false;
  }
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The upper bound is inclusive: bounds 0 and 9 give 10 bytes. The data pointer already addresses
  // the first element, so a lower bound other than 0 needs no offset.
  buffer.assign(bytes, bytes + (upper - lower + 1));
  // The access lock has to be given back, because SafeArrayDestroy refuses an array that is still
  // locked.
  SafeArrayUnaccessData(array);
  return true;
}

int CMaterialXmlImporter::Import(IXMLDOMNode* materialNode) {
  node_ = materialNode;
  if (!LoadXml() || !root_) return 0;
  CComVariant content;
  check(root_.get(), root_->get_Content(&content));
  const CComPtr<IStandardMtl> standard = kindOf<IStandardMtl>(content);
  const CComPtr<IArchitecturalMaterial> architectural = kindOf<IArchitecturalMaterial>(content);
  // The kinds the import does not handle are asked for too, and answer as unknown.
  kindOf<IContentKindA>(content);
  kindOf<IContentKindB>(content);
  kindOf<IContentKindC>(content);
  // Stays a failure when neither handled kind matches, which makes the final result 0.
  HRESULT kind = E_INVALIDARG;
  if (standard) {
    kind = ImportStandardMaterial(standard);
  } else if (architectural) {
    kind = ImportArchitecturalMaterial(architectural);
  }
  // Runs even after the kind failed, so description, asset data and flags may be written although
  // Import returns 0. Success needs both results.
  const int blob = ImportTessaraBlob();
  return blob == 1 && SUCCEEDED(kind) ? 1 : 0;
}

int CMaterialXmlImporter::LoadXml() {
  if (!node_ || !material_) return 0;
  CComPtr<ILegacyMaterialSerializer> serializer;
  if (FAILED(create(serializer))) return 0;
  CComVariant read;
  // The serializer reads the node as it stands, not a text of it made to be parsed again.
  check(serializer.get(), serializer->ReadXmlNode(node_, &read));
  root_ = kindOf<ILegacyMaterial>(read);
  if (!root_) return 0;
  // A root without units still gets a code written, namely 0, which replaces any code the material
  // had.
  std::int16_t code = 0;
  if (const CComPtr<ILegacyUnits> units = optional(root_.get(), &ILegacyMaterial::get_Units)) {
    FLOAT factor = 0;
    check(units.get(), units->get_Factor(&factor));
    LONG index = 0;
    check(units.get(), units->get_Units(&index));
    code = unitCodeOf(index);
  }
  return setMaterialXdata(material_, kXdataUnits, NyDb::kDxfXdInteger16, code, {}) == Korb::eOk ? 1 : 0;
}

// Returns 0 only without a root or material, or when asset data is present but refused. In the
// latter case the function leaves before the legacy root value and the flags are written, though
// the description is already set.
int CMaterialXmlImporter::ImportTessaraBlob() {
  if (!root_ || !material_) return 0;
  CComBSTR description;
  check(root_.get(), root_->get_Description(&description));
  if (!description.empty()) material_->setDescription(description.str().c_str());
  // With the setting off the blob is not even requested, and the function carries on as for a
  // material without asset data.
  const CComPtr<ILegacyMaterialBlob> blob =
      isTessaraEnabled() ? optional(root_.get(), &ILegacyMaterial::get_Blob) : CComPtr<ILegacyMaterialBlob>();
  if (blob) {
    ByteArray data1;
    CComBSTR name;
    LONG length1 = 0;
    check(blob.get(), blob->get_Data1(&data1.array));
    check(blob.get(), blob->get_Name(&name));
    check(blob.get(), blob->get_Length1(&length1));
    // Absent data is skipped, bad data fails: a length of 0 passes over the block, while -1 enters
    // it and is refused by readPart.
    if (data1.array && !name.empty() && length1 != 0) {
      std::vector<unsigned char> part1, part2;
      if (!readPart(data1.array, length1, part1)) return 0;
      ByteArray data2;
      LONG length2 = 0, format = 0;
      check(blob.get(), blob->get_Data2(&data2.array));
      check(blob.get(), blob->get_Length2(&length2));
      check(blob.get(), blob->get_Format(&format));
      // The second part counts only with format 14. It is checked before anything is stored, so a
      // bad second part also keeps the first one out; with other formats the first part is stored
      // alone.
      const bool withPart2 = data2.array && length2 != 0 && format == 14;
      if (withPart2 && !readPart(data2.array, length2, part2)) return 0;
      if (nydbSetMaterialBlob(
              material_, part1.data(), static_cast<long>(part1.size()), withPart2 ? part2.data() : nullptr,
              withPart2 ? static_cast<long>(part2.size()) : 0, name.str().c_str()) != Korb::eOk) {
        return 0;
      }
    }
  }
  // Values outside 1 to 3 are stored as 3, so 0 and 7 both end up as 3.
  SHORT item2 = 3;
  check(root_.get(), root_->get_Item2Value(&item2));
  setMaterialXdata(material_, kXdataLegacyRoot, NyDb::kDxfXdInteger16, item2 >= 1 && item2 <= 3 ? item2 : 3,
                   {});
  // Each flag has its own bit, and a false one is passed as 0 under the full mask. With flag1 at
  // 1, flag2 false and flag4 true the value is 5. VARIANT_TRUE is -1, so a boolean holding 1
  // counts as false here.
  LONG flag1 = 0;
  VARIANT_BOOL flag2 = VARIANT_FALSE, flag4 = VARIANT_FALSE;
  check(root_.get(), root_->get_Flag1(&flag1));
  check(root_.get(), root_->get_Flag2(&flag2));
  check(root_.get(), root_->get_Flag4(&flag4));
  // The three flags in one write of the list.
  setMaterialXdataFlags(
      material_, 1 | 2 | 4,
      (flag1 == 1 ? 1 : 0) | (flag2 == VARIANT_TRUE ? 2 : 0) | (flag4 == VARIANT_TRUE ? 4 : 0));
  return 1;
}

HRESULT CMaterialXmlImporter::ImportStandardMaterial(IStandardMtl* content) {
  if (!content || !material_) return E_INVALIDARG;
  // Mode and illumination model are set before the shader is known, so they stay changed even when
  // no shader kind matches and E_INVALIDARG is returned.
  material_->setMode(1);
  material_->setIlluminationModel(0);
  CComVariant shader;
  check(content, content->get_Shader(&shader));
  // Takes the map set from whichever shader interface matched, deducing the type from the pointer.
  // A null pointer leaves mapSet_ alone, so the tests below can be chained and the first match
  // wins.
  const auto useShader = [&](auto kind) -> bool {
    if (!kind) return false;
    using Kind = std::remove_reference_t<decltype(*kind)>;
    mapSet_ = optional(kind.get(), &Kind::get_MapSet);
    return true;
  };
  if (const auto kind = kindOf<IShaderWithoutSpecular>(shader); useShader(kind)) {
    const HRESULT hr = ImportShaderChannels(kind);
    // The model moves from 0 to 1 only once the channels were imported; a failed import leaves it
    // at 0.
    if (SUCCEEDED(hr)) material_->setIlluminationModel(1);
    return hr;
  }
  if (const auto kind = kindOf<IShaderWithSpecular>(shader); useShader(kind))
    return ImportShaderChannels(kind);
  if (const auto kind = kindOf<IShaderKind3>(shader); useShader(kind)) return ImportShaderChannels(kind);
  // This kind only hands over its map set; no channel records are read from it.
  if (const auto kind = kindOf<IShaderKind4>(shader); useShader(kind)) return S_OK;
  if (const auto kind = kindOf<IShaderKind5>(shader); useShader(kind)) return ImportShaderChannels(kind);
  if (const auto kind = kindOf<IShaderKind6>(shader); useShader(kind)) return ImportShaderChannels(kind);
  if (const auto kind = kindOf<IShaderKind7>(shader); useShader(kind)) return ImportShaderChannels(kind);
  return E_INVALIDARG;
}

HRESULT CMaterialXmlImporter::ImportArchitecturalMaterial(IArchitecturalMaterial* content) {
  if (!content || !material_) return E_INVALIDARG;
  mapSet_ = optional(content, &IArchitecturalMaterial::get_MapSet);
  material_->setMode(0);
  material_->setIlluminationModel(0);
  const CComPtr<IPhysicalProperties> physical =
      optional(content, &IArchitecturalMaterial::get_PhysicalProperties);
  const CComPtr<IMaterialTemplate> materialTemplate =
      optional(content, &IArchitecturalMaterial::get_Template);
  const CComPtr<IMapSet> mapSet = optional(content, &IArchitecturalMaterial::get_MapSet);
  if (materialTemplate) {
    const CComPtr<IIlluminationModelValue> model =
        required(materialTemplate.get(), &IMaterialTemplate::get_IlluminationModel);
    LONG value = 0;
    check(model.get(), model->get_Value(&value));
    if (value == 1) material_->setIlluminationModel(1);
    CComBSTR name;
    check(materialTemplate.get(), materialTemplate->get_Name(&name));
    setMaterialXdataString(material_, name.str());
    const CComPtr<ILegacyIntValue> mode = required(physical.get(), &IPhysicalProperties::get_LuminanceMode);
    LONG luminanceMode = 0;
    check(mode.get(), mode->get_Value(&luminanceMode));
    // Has to precede ImportMaterialProperties, which reads this mode back to decide where the
    // luminance value is written. Without a template the material's existing mode decides.
    material_->setLuminanceMode(luminanceMode == 1 ? 1 : 0);
  }
  HRESULT result = S_OK;
  if (physical) {
    result = ImportMaterialProperties(physical);
    // Failed properties end the import here, before any map is touched.
    if (FAILED(result)) return result;
  }
  if (mapSet) result = ImportMapList(mapSet);
  return result;
}

HRESULT CMaterialXmlImporter::ImportMaterialProperties(IPhysicalProperties* properties) {
  if (!properties || !material_) return E_INVALIDARG;
  using P = IPhysicalProperties;
  // Shared by the channels below: each getter loads the channel's current map into it, and the
  // setter writes that map back, so changing one value does not drop the texture. Values absent
  // from the source leave the material as it was.
  NyGiMaterialMap map;
  if (const CComPtr<ILegacyColorValue> diffuse = optional(properties, &P::get_DiffuseColor)) {
    NyGiMaterialColor colour, previous;
    material_->getDiffuse(previous, map);
    colour = materialColorOf(diffuse);
    material_->setDiffuse(colour, map);
  }
  double value = 0;
  if (floatValue(properties, &P::get_Glossiness, value)) {
    NyGiMaterialColor colour;
    double gloss = 0;
    material_->getSpecular(colour, map, gloss);
    material_->setSpecular(colour, map, value);
  }
  if (floatValue(properties, &P::get_Transparency, value)) {
    double opacity = 0;
    material_->getOpacity(opacity, map);
    // Transparency is the complement of opacity: 0.25 is stored as an opacity of 0.75.
    material_->setOpacity(1.0 - value, map);
  }
  if (floatValue(properties, &P::get_Translucency, value)) material_->setTranslucence(value);
  if (floatValue(properties, &P::get_RefractionIndex, value)) {
    double index = 0;
    material_->getRefraction(index, map);
    material_->setRefraction(value, map);
  }
  if (floatValue(properties, &P::get_Luminance, value)) {
    // In mode 0 the value becomes a self-illumination fraction, 50 giving 0.5; in the other mode
    // it is stored unscaled as luminance.
    if (material_->luminanceMode() == 0) {
      material_->setSelfIllumination(value / 100);
    } else {
      material_->setLuminance(value);
    }
  }
  LONG twoSided = 0;
  if (intValue(properties, &P::get_TwoSided, twoSided)) material_->setTwoSided(twoSided != 0);
  // This scale and the three after it are multiplied by 100, so 0.5 is stored as 50.
  if (floatValue(properties, &P::get_ColorBleedScale, value)) material_->setColorBleedScale(value * 100);
  if (floatValue(properties, &P::get_IndirectBumpScale, value)) material_->setIndirectBumpScale(value * 100);
  if (floatValue(properties, &P::get_ReflectanceScale, value)) material_->setReflectanceScale(value * 100);
  if (floatValue(properties, &P::get_TransmittanceScale, value))
    material_->setTransmittanceScale(value * 100);
  return S_OK;
}

HRESULT CMaterialXmlImporter::ImportMapList(IMapSet* mapSet) {
  if (!mapSet || !material_) return E_INVALIDARG;
  const CComPtr<ITextureTable> textures = optional(mapSet, &IMapSet::get_Textures);
  const CComPtr<IMapList> maps = optional(mapSet, &IMapSet::get_Maps);
  if (!textures || !maps) return E_INVALIDARG;
  const CComPtr<ITextureList> list = required(textures.get(), &ITextureTable::get_Items);
  LONG count = 0;
  check(list.get(), list->get_Count(&count));
  // Flags from the material's earlier state are dropped before any map is imported, and also when
  // the list is empty.
  material_->setChannelFlags(0);
  // Without textures the unit code that LoadXml stored is reset to 0.
  if (count == 0 && setMaterialXdata(material_, kXdataUnits, NyDb::kDxfXdInteger16, 0, {}) != Korb::eOk) {
    return E_FAIL;
  }
  LONG mapCount = 0;
  check(maps.get(), maps->get_Count(&mapCount));
  for (LONG i = 0; i < count; ++i) {
    CComVariant item;
    check(list.get(), list->get_Item(i, &item));
    const CComPtr<ITextureEntry> entry = kindOf<ITextureEntry>(item);
    // Foreign items in the texture list are passed over, whereas one in the map list raises a COM
    // error out of this method.
    if (!entry) continue;
    CComBSTR id;
    check(entry.get(), entry->get_Id(&id));
    CComPtr<IChannelMap> found;
    // The scan runs to the end without stopping at a match, so the last map naming the texture
    // wins: if maps 0 and 2 both name it, map 2 is used.
    for (LONG m = 0; m < mapCount; ++m) {
      CComVariant mapItem;
      check(maps.get(), maps->get_Item(m, &mapItem));
      const CComPtr<IChannelMap> map = kindOf<IChannelMap>(mapItem);
      if (!map) _com_issue_errorex(E_POINTER, maps.get(), IMapList::iid);
      CComBSTR textureId;
      check(map.get(), map->get_TextureId(&textureId));
      if (sameTextureId(textureId.str(), id.str())) found = map;
    }
    // A texture that no map names is skipped. The result of ImportMap is not passed on, so S_OK
    // means the list was walked, not that each map was taken.
    if (found) ImportMap(entry, found);
  }
  return S_OK;
}
