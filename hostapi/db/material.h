#pragma once
// A material of the drawing, kept in the material dictionary ("KORB_MATERIAL") under its name. The
// stand-in keeps the name, the description, the diffuse colour and a bag of further properties
// (plain JSON data) that other parts of the host fill.
#include <string>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object.h"

inline constexpr const wchar_t* NYDB_MATERIAL_DICTIONARY = L"KORB_MATERIAL";
inline constexpr const wchar_t* NYDB_BYBLOCK_MATERIAL = L"ByBlock";
inline constexpr const wchar_t* NYDB_BYLAYER_MATERIAL = L"ByLayer";
inline constexpr const wchar_t* NYDB_GLOBAL_MATERIAL = L"Global";

// Property keys of the texture maps, one object per channel:
//   "bumpMap": {"source": 1, "texture": "imageFile", "fileName": "C:\\maps\\oak.png"}
// "source" 1 is a file (0 the scene, 2 procedural); "texture" names the kind of texture. A material
// made from the maker's asset library carries the asset's data under "assetData".
inline constexpr const char* NYDB_MATERIAL_BUMP_MAP = "bumpMap";
inline constexpr const char* NYDB_MATERIAL_DIFFUSE_MAP = "diffuseMap";
inline constexpr const char* NYDB_MATERIAL_OPACITY_MAP = "opacityMap";
inline constexpr const char* NYDB_MATERIAL_REFLECTION_MAP = "reflectionMap";
inline constexpr const char* NYDB_MATERIAL_ASSET_DATA = "assetData";
inline constexpr int NYDB_MAP_SOURCE_FILE = 1;
inline constexpr const char* NYDB_IMAGE_FILE_TEXTURE = "imageFile";

class KORB_API NyDbMaterial : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbMaterial);
  NyDbMaterial();
  ~NyDbMaterial() override;

  const std::wstring& name() const { return name_; }
  // eInvalidInput for an empty name. A material in a dictionary is entered under its new name
  // there as well: eDuplicateKey when another entry has it, eInvalidKey when the dictionary refuses
  // it; nothing changes then.
  Korb::ErrorStatus setName(const wchar_t* name);
  const std::wstring& description() const { return description_; }
  Korb::ErrorStatus setDescription(const wchar_t* description);
  NyCmEntityColor diffuseColor() const { return diffuse_; }
  Korb::ErrorStatus setDiffuseColor(const NyCmEntityColor& color);

  // The further properties: a JSON object.
  const NyDbJson& properties() const { return properties_; }
  // The property under the key, or null.
  const NyDbJson* property(const char* key) const;
  Korb::ErrorStatus setProperty(const char* key, NyDbJson value);
  Korb::ErrorStatus removeProperty(const char* key);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  std::wstring name_;
  std::wstring description_;
  NyCmEntityColor diffuse_{128, 128, 128};
  NyDbJson properties_ = NyDbJson::object();
};
