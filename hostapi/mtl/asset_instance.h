#pragma once
// A material asset of the maker's asset library: its id, its names by language, category,
// description, appearance and thumbnail, and the observers told when it changes. A drawing material
// carries one as its asset data; the host is told (the goodbye callback) when one dies.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace torvelin::platform::assets {

// A texture of an appearance: its file (a bare name is looked up in the texture library) and the
// real-world size one copy of it covers, in inches (0: the object's mapping decides).
struct AppearanceTexture {
  std::wstring fileName;
  double realWidth = 0;
  double realHeight = 0;
  bool present() const { return !fileName.empty(); }
  friend bool operator==(const AppearanceTexture&, const AppearanceTexture&) = default;
};

// What a material looks like. Colours are display colours, each channel 0 to 1.
struct Appearance {
  double diffuse[3] = {0.5, 0.5, 0.5};
  AppearanceTexture diffuseTexture;
  double opacity = 1;  // 1 opaque, 0 invisible
  AppearanceTexture bumpTexture;
  double bumpAmount = 0;
  double reflectance = 0;  // 0 to 1
  // An asset the host converted from a drawing material keeps the material's channels here as the
  // drawing file keeps them (maps with their image files, wood, marble, procedural textures and
  // ramps, their blends and mappers; colours; the legacy values), so that a material it is attached
  // to has them again and renders and swatches show them. Null for any other asset.
  nlohmann::ordered_json channels;
  bool operator==(const Appearance& other) const;
};

// What an asset is an instance of: the definition of its properties, by id, and the definition's
// revision number. An asset of a library has a definition of its own, named by the asset's id.
struct AssetDefinition {
  std::wstring id;
  int number = 1;
  friend bool operator==(const AssetDefinition&, const AssetDefinition&) = default;
};

// The definition every asset starts with: the generic material's.
inline const wchar_t* const kGenericMaterialDefinitionId = L"KorbGenericMaterial";

class KORB_API IAssetInstance {
 public:
  class IObserver {
   public:
    virtual void onChanged(IAssetInstance* asset) = 0;

   protected:
    ~IObserver() = default;
  };

  IAssetInstance();
  // A copy has the source's content but no observers and no library.
  IAssetInstance(const IAssetInstance& other);
  IAssetInstance& operator=(const IAssetInstance&) = delete;
  // Tells the host (the goodbye callback) first.
  virtual ~IAssetInstance();

  const std::wstring& id() const { return id_; }
  void setId(const std::wstring& id) { id_ = id; }
  // The name in the language ("eng", "deu" ...); without one, the English name, else any.
  std::wstring name(const std::wstring& language = L"eng") const;
  void setName(const std::wstring& name, const std::wstring& language = L"eng");
  const std::map<std::wstring, std::wstring>& names() const { return names_; }
  const std::wstring& category() const { return category_; }
  void setCategory(const std::wstring& category);
  const std::wstring& description() const { return description_; }
  void setDescription(const std::wstring& description);
  const Appearance& appearance() const { return appearance_; }
  void setAppearance(const Appearance& appearance);
  // A PNG picture of the material, or nothing.
  const std::vector<std::uint8_t>& thumbnail() const { return thumbnail_; }
  void setThumbnail(std::vector<std::uint8_t> png) { thumbnail_ = std::move(png); }
  // The definition, or null for an asset that has none.
  const AssetDefinition* definition() const { return definition_ ? &*definition_ : nullptr; }
  void setDefinition(std::optional<AssetDefinition> definition) { definition_ = std::move(definition); }
  // Indexed names: the words a library finds the asset by (its groups), each a text by locale
  // ("enu", "deu" ...). A name read in a locale it has no text for gives its first text.
  int indexedNameCount() const { return static_cast<int>(indexedNames_.size()); }
  std::wstring indexedName(int index, const std::wstring& locale) const;
  const std::vector<std::map<std::wstring, std::wstring>>& indexedNames() const { return indexedNames_; }
  // The index of the name added.
  int addIndexedName(const std::wstring& name, const std::wstring& locale);
  void removeAllIndexedNames();
  void setIndexedNames(std::vector<std::map<std::wstring, std::wstring>> names) {
    indexedNames_ = std::move(names);
  }
  // The library file the asset was read from (empty for one of the drawing).
  const std::wstring& libraryFile() const { return libraryFile_; }
  void setLibraryFile(const std::wstring& path) { libraryFile_ = path; }

  // Same content (id, names, category, description, appearance); library and thumbnail aside.
  bool isEqual(const IAssetInstance& other) const;

  // Its swatches: pictures of the material that the host renders on first need into the asset
  // library's cache folder, named after what the asset looks like, so that an asset that changes
  // gets a new one.
  int swatchCount() const { return 1; }
  bool hasSwatch() const { return swatchCount() > 0; }
  // The file name (in the cache folder, where the library's path resolver finds it) of swatch
  // `index`, a PNG picture rendered when it is not there yet. False for another index, without a
  // cache folder, or when it cannot be rendered or written.
  bool swatchFileName(int index, std::wstring& name) const;
  std::unique_ptr<IAssetInstance> clone() const;

  void addObserver(IObserver* observer);
  void removeObserver(IObserver* observer);

  // The asset as the drawing file keeps it, and back; false with a reason for a value of the wrong
  // kind (the asset is left as it was).
  nlohmann::ordered_json toJson() const;
  bool fromJson(const nlohmann::ordered_json& json, std::wstring& error);

 private:
  void changed();

  std::wstring id_;
  std::map<std::wstring, std::wstring> names_;
  std::wstring category_;
  std::wstring description_;
  Appearance appearance_;
  std::vector<std::uint8_t> thumbnail_;
  std::wstring libraryFile_;
  std::optional<AssetDefinition> definition_ = AssetDefinition{kGenericMaterialDefinitionId, 1};
  std::vector<std::map<std::wstring, std::wstring>> indexedNames_;
  std::vector<IObserver*> observers_;
};

}  // namespace torvelin::platform::assets
