#pragma once
// A material of the drawing, kept in the material dictionary ("KORB_MATERIAL") under its name: its
// typed channels (diffuse, ambient, specular, bump, reflection, opacity, refraction), which channels
// are used, whether both sides show, and the maker's asset it was made from with its flags and
// version.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/gi_material.h"
#include "hostapi/db/object.h"

namespace torvelin::platform::assets {
class IAssetInstance;
}

inline constexpr const wchar_t* NYDB_MATERIAL_DICTIONARY = L"KORB_MATERIAL";
inline constexpr const wchar_t* NYDB_BYBLOCK_MATERIAL = L"ByBlock";
inline constexpr const wchar_t* NYDB_BYLAYER_MATERIAL = L"ByLayer";
inline constexpr const wchar_t* NYDB_GLOBAL_MATERIAL = L"Global";

class KORB_API NyDbMaterial : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbMaterial);
  // Bits of the channel flags: which channels the renderer uses.
  enum ChannelFlags {
    kUseDiffuse = 0x1,
    kUseSpecular = 0x2,
    kUseReflection = 0x4,
    kUseOpacity = 0x8,
    kUseBump = 0x10,
    kUseRefraction = 0x20,
    kUseNormalMap = 0x40,
    kUseAll = 0x7F,
  };
  NyDbMaterial();
  ~NyDbMaterial() override;

  const std::wstring& name() const { return name_; }
  // eInvalidInput for an empty name. A material in a dictionary is entered under its new name
  // there as well: eDuplicateKey when another entry has it, eInvalidKey when the dictionary refuses
  // it; nothing changes then.
  Korb::ErrorStatus setName(const wchar_t* name);
  const std::wstring& description() const { return description_; }
  Korb::ErrorStatus setDescription(const wchar_t* description);

  void getDiffuse(NyGiMaterialColor& color, NyGiMaterialMap& map) const;
  Korb::ErrorStatus setDiffuse(const NyGiMaterialColor& color, const NyGiMaterialMap& map);
  // The diffuse colour alone (an override colour; the map stays).
  NyCmEntityColor diffuseColor() const { return diffuseColor_.color(); }
  Korb::ErrorStatus setDiffuseColor(const NyCmEntityColor& color);
  void getAmbient(NyGiMaterialColor& color) const { color = ambient_; }
  Korb::ErrorStatus setAmbient(const NyGiMaterialColor& color);
  void getSpecular(NyGiMaterialColor& color, NyGiMaterialMap& map, double& gloss) const;
  Korb::ErrorStatus setSpecular(const NyGiMaterialColor& color, const NyGiMaterialMap& map, double gloss);
  // The bump map's strength is its blend factor.
  void getBump(NyGiMaterialMap& map) const { map = bump_; }
  Korb::ErrorStatus setBump(const NyGiMaterialMap& map);
  void getReflection(NyGiMaterialMap& map) const { map = reflection_; }
  Korb::ErrorStatus setReflection(const NyGiMaterialMap& map);
  // 1 opaque, 0 invisible; the map's grey modulates it. A value beyond 0 to 1 (legacy materials carry
  // such) is kept as given and counts as the nearer end when rendered; only a value that is no finite
  // number is eInvalidInput, for the gloss as well.
  void getOpacity(double& percentage, NyGiMaterialMap& map) const;
  Korb::ErrorStatus setOpacity(double percentage, const NyGiMaterialMap& map);
  void getRefraction(double& index, NyGiMaterialMap& map) const;
  Korb::ErrorStatus setRefraction(double index, const NyGiMaterialMap& map);
  int channelFlags() const { return channelFlags_; }
  Korb::ErrorStatus setChannelFlags(int flags);
  bool twoSided() const { return twoSided_; }
  Korb::ErrorStatus setTwoSided(bool twoSided);

  // The legacy values: the kind (0 luminance, 1 channel), the shading model, translucence,
  // self-illumination and reflectivity (0 to 1 as a rule), the luminance mode and luminance, and four
  // scales in percent (100 leaves the renderer's value as it is). A value that is no finite number is
  // eInvalidInput.
  int mode() const { return mode_; }
  Korb::ErrorStatus setMode(int mode);
  int illuminationModel() const { return illuminationModel_; }
  Korb::ErrorStatus setIlluminationModel(int model);
  double translucence() const { return translucence_; }
  Korb::ErrorStatus setTranslucence(double value);
  double selfIllumination() const { return selfIllumination_; }
  Korb::ErrorStatus setSelfIllumination(double value);
  double reflectivity() const { return reflectivity_; }
  Korb::ErrorStatus setReflectivity(double value);
  int luminanceMode() const { return luminanceMode_; }
  Korb::ErrorStatus setLuminanceMode(int mode);
  double luminance() const { return luminance_; }
  Korb::ErrorStatus setLuminance(double value);
  double colorBleedScale() const { return colorBleedScale_; }
  Korb::ErrorStatus setColorBleedScale(double percent);
  double indirectBumpScale() const { return indirectBumpScale_; }
  Korb::ErrorStatus setIndirectBumpScale(double percent);
  double reflectanceScale() const { return reflectanceScale_; }
  Korb::ErrorStatus setReflectanceScale(double percent);
  double transmittanceScale() const { return transmittanceScale_; }
  Korb::ErrorStatus setTransmittanceScale(double percent);

  // The asset the material was made from (owned by the material). A material of the legacy kinds
  // (its kind was set: the legacy material XML's import and the legacy material set fill such), or
  // any material of a drawing but its ByBlock, ByLayer and Global ones, that has no asset of its own
  // gives an asset converted from its channels and maps instead: one object,
  // made on first need and brought up to date with the channels at each call, that keeps the
  // channels whole (Appearance::channels) so that a material it is attached to gets them back.
  // Null for any other material.
  torvelin::platform::assets::IAssetInstance* getTorvMaterialData() const;
  // Attaches the asset: with takeOwnership the material keeps the asset itself (and deletes it in
  // its time), otherwise a copy. The material's asset version becomes the current one and any data
  // of a future version is dropped. Null takes the asset off. Attaching the asset the material
  // holds only renews the version; attaching its converted asset makes that its own. An asset
  // converted from a material's channels gives them to this material as well (eInvalidInput for a
  // record that cannot be read; nothing changes then).
  Korb::ErrorStatus setTorvMaterialData(torvelin::platform::assets::IAssetInstance* asset,
                                        bool takeOwnership);
  // 2 made from an asset, 6 an edited asset or a new name written back; the bit of value 1:
  // converted from a legacy material (set when a material without an asset of its own takes a legacy
  // kind or loses its asset while it has one; cleared when library asset data arrives through
  // nydbSetMaterialBlob), and always on a drawing's material of channels alone.
  // What the material looks like as an asset: its own asset, or for a material without one an
  // asset the host makes from its diffuse colour and map and its opacity, made anew at each call
  // (owned by the material, valid until the next call or the material's end). Swatches are
  // rendered from it.
  torvelin::platform::assets::IAssetInstance* lookAsset() const;
  int getTorvMaterialFlags() const;
  Korb::ErrorStatus setTorvMaterialFlags(int flags);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  friend std::int16_t nydbTorvMaterialVersion(const NyDbMaterial* material);
  friend bool nydbHasFutureMatData(const NyDbMaterial* material);
  friend Korb::ErrorStatus nydbSetMaterialBlob(NyDbMaterial*, const unsigned char*, long,
                                               const unsigned char*, long, const wchar_t*);
  friend Korb::ErrorStatus nydbGetMaterialBlob(const NyDbMaterial*, bool, std::vector<unsigned char>&,
                                               std::wstring&);
  Korb::ErrorStatus setFinite(double& field, double value);
  Korb::ErrorStatus readLegacy(NyDbDwgFiler& filer, const NyDbJson& legacy);
  Korb::ErrorStatus readChannels(NyDbDwgFiler& filer, const NyDbJson& channels);
  Korb::ErrorStatus readAsset(NyDbDwgFiler& filer);
  void takeAsset(std::unique_ptr<torvelin::platform::assets::IAssetInstance> asset);
  void dropConverted() const;
  torvelin::platform::assets::IAssetInstance* convertedAsset() const;
  bool givesConvertedAsset() const;
  // The channels, which are used, both sides and the legacy values: written and read as the drawing
  // file keeps them, and as an asset converted from the material carries them.
  void writeChannelFields(NyDbDwgFiler& filer) const;
  void writeLegacyFields(NyDbDwgFiler& filer) const;
  Korb::ErrorStatus readChannelFields(NyDbDwgFiler& filer);
  void takeChannelsOf(const NyDbMaterial& other);
  friend class NyDbMaterialChannelRecord;

  std::wstring name_;
  std::wstring description_;
  NyGiMaterialColor diffuseColor_{NyCmEntityColor(128, 128, 128), NyGiMaterialColor::kOverride};
  NyGiMaterialMap diffuseMap_;
  NyGiMaterialColor ambient_;
  NyGiMaterialColor specularColor_;
  NyGiMaterialMap specularMap_;
  double gloss_ = 0.5;
  NyGiMaterialMap bump_;
  NyGiMaterialMap reflection_;
  double opacity_ = 1.0;
  NyGiMaterialMap opacityMap_;
  double refractionIndex_ = 1.0;
  NyGiMaterialMap refractionMap_;
  int channelFlags_ = kUseAll;
  bool twoSided_ = true;
  std::unique_ptr<torvelin::platform::assets::IAssetInstance> asset_;
  mutable std::unique_ptr<torvelin::platform::assets::IAssetInstance> channelAsset_;
  mutable std::unique_ptr<torvelin::platform::assets::IAssetInstance> converted_;
  mutable NyDbJson convertedFrom_;  // the channel record converted_ was last made from
  bool legacyKind_ = false;         // a legacy kind was set
  int assetFlags_ = 0;
  std::int16_t assetVersion_ = 0;
  bool futureData_ = false;  // data of a newer asset version that this host keeps but cannot read
  std::vector<unsigned char> assetExtra_;  // the second part of the asset data, kept as it came
  int mode_ = 0;
  int illuminationModel_ = 0;
  double translucence_ = 0.0;
  double selfIllumination_ = 0.0;
  double reflectivity_ = 1.0;
  int luminanceMode_ = 0;
  double luminance_ = 0.0;
  double colorBleedScale_ = 100.0;
  double indirectBumpScale_ = 100.0;
  double reflectanceScale_ = 100.0;
  double transmittanceScale_ = 100.0;
};
