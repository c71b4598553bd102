#pragma once
// The maker's asset library manager: which of its libraries are installed; the material library
// files registered with it (".torvlib", each held open with its assets while registered); the
// texture library and its folder; the cache folder; the paths it resolves; the references taken on
// it; its observers; and the items a material browser lists.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mtl/asset_instance.h"

namespace torvelin::platform::assets {

// What is installed, as the render road asks.
enum AssetLibraryKind : int { kMaterialLibrary = 1, kTextureLibrary = 2 };
// The kind of a registered material library file.
inline constexpr int kMaterialLibraryFileKind = 14;

// One library file, open: its assets as read. The file stays locked (see the host's library file
// lock) while the library is open.
class KORB_API AssetLibrary {
 public:
  virtual ~AssetLibrary();
  const std::wstring& path() const { return path_; }  // host path
  const std::wstring& name() const { return name_; }
  const std::vector<std::unique_ptr<IAssetInstance>>& assets() const { return assets_; }
  IAssetInstance* findAsset(const std::wstring& id) const;
  // By name in the language (then the English name), compared ignoring case.
  IAssetInstance* findAssetByName(const std::wstring& name, const std::wstring& language = L"eng") const;
  // The asset whose own definition has the id, or null.
  IAssetInstance* findAssetByDefinitionId(const std::wstring& definitionId) const;

  // Only a library the manager made (createLibrary) takes changes; the others are read as they are.
  bool isWritable() const { return writable_; }
  // A new asset of the definition's kind under the id, whose own definition is named by the id and
  // keeps the definition's number; the library holds it. Null for a library that takes no changes,
  // an empty or taken id.
  IAssetInstance* createAssetFromDefinition(const AssetDefinition& definition, const std::wstring& id);
  // A copy of one of its assets to change and give back with setAsset; null for an asset not its own.
  std::unique_ptr<IAssetInstance> getEditable(const IAssetInstance* asset) const;
  // The library's asset of the editable's id takes the editable's content, its definition the
  // revision number. False (nothing changes) for a library that takes no changes, an id it does not
  // hold, or a number not above the definition's own.
  bool setAsset(const IAssetInstance& editable, int number);

 protected:
  AssetLibrary() = default;
  std::wstring path_;
  std::wstring name_;
  std::vector<std::unique_ptr<IAssetInstance>> assets_;
  bool writable_ = false;
  std::set<std::wstring> unstored_;  // ids of the assets changed since the file was last written
};

struct RegisteredLibrary {
  int kind = 0;
  std::wstring path;  // host path
};

// A row of the material browser's library tree: an asset of a registered library.
struct BrowserItem {
  std::wstring libraryPath;
  std::wstring libraryName;
  std::wstring assetId;
  std::wstring name;  // in the language asked for
  std::wstring category;
};

class KORB_API IAssetLibraryManager {
 public:
  class IObserver {
   public:
    virtual void onLibraryRegistered(const std::wstring& path) = 0;
    virtual void onLibraryUnregistered(const std::wstring& path) = 0;

   protected:
    ~IObserver() = default;
  };
  enum Folder { kLibraryFolder, kTextureFolder, kCacheFolder };

  IAssetLibraryManager();
  ~IAssetLibraryManager();

  bool isLibraryAvailable(int kind) const;
  // True when the texture library knows the file name (its base name, compared ignoring case):
  // one of the names it was given, or a file in its texture folder.
  bool findTexture(const wchar_t* fileName) const;

  // Registers a library file of the kind: the file is opened, read and kept open. A missing file,
  // one that is no material library, or one already registered is reported (why, in `error`) and
  // not registered.
  bool registerLibrary(int kind, const std::wstring& path, std::wstring& error);
  bool unregisterLibrary(const std::wstring& path);
  // Makes an empty material library file at the path (its folder too when missing), named by the
  // file's base name, and registers it as a material library file that takes changes. Null, with
  // why in `error`, when a file is there already or it cannot be written.
  AssetLibrary* createLibrary(const std::wstring& path, std::wstring& error);
  // Writes a library that takes changes to its file; false with why.
  bool storeLibrary(AssetLibrary* library, std::wstring& error);
  const std::vector<RegisteredLibrary>& registeredLibraries() const { return registered_; }
  // The open library of a registered path (compared as the host compares paths), or null.
  AssetLibrary* library(const std::wstring& path) const;
  // The first registered library of kind 14, or null.
  AssetLibrary* systemMaterialLibrary() const;

  // The texture library's folder (a host path ending in a separator); its textures lie in the
  // folder named by it followed by "1", under "Mats". Empty: no texture library is installed.
  const std::wstring& textureLibraryFolder() const { return textureFolder_; }
  void setTextureLibraryFolder(const std::wstring& folder);
  bool isTextureLibraryInstalled() const { return !textureFolder_.empty(); }
  // The host path of a texture of the library by its file's base name, or false.
  bool resolveTexture(const std::wstring& fileName, std::wstring& hostPath) const;

  const std::wstring& cacheFolder() const { return cacheFolder_; }
  void setCacheFolder(const std::wstring& folder) { cacheFolder_ = folder; }
  // The folder of the kind: the system material library's, the texture library's, the cache;
  // false when there is none.
  bool folder(Folder kind, std::wstring& path) const;
  // A bare library file name becomes the path of the registered library of that name, a bare name
  // of a file in the cache folder (a swatch) its path there; a path is returned as it is. False when
  // neither has the name.
  bool resolvePath(const std::wstring& name, std::wstring& path) const;

  // References that users of the manager take while they keep it.
  void addReference() { ++references_; }
  void releaseReference() { references_ = references_ > 0 ? references_ - 1 : 0; }
  int references() const { return references_; }

  void addObserver(IObserver* observer);
  void removeObserver(IObserver* observer);

  // Every asset of the registered libraries, library by library in the order of registration.
  std::vector<BrowserItem> browserItems(const std::wstring& language = L"eng") const;

  // What the stand-in holds (set by tests and the host's start-up).
  void setLibraryAvailable(int kind, bool available);
  void addTexture(const std::wstring& baseName);
  void clear();

 private:
  struct Open;

  std::set<int> available_;
  std::set<std::wstring> textures_;  // lower case
  std::wstring textureFolder_;
  std::wstring cacheFolder_;
  std::vector<RegisteredLibrary> registered_;
  std::vector<std::unique_ptr<AssetLibrary>> open_;  // one per registered library, same order
  std::vector<IObserver*> observers_;
  int references_ = 0;
};

// Null when the asset library is not there (the testkit can take it away).
KORB_API IAssetLibraryManager* GetIAssetLibraryManager();

}  // namespace torvelin::platform::assets

// The system material library (the first registered material library file), or null.
KORB_API torvelin::platform::assets::AssetLibrary* nydbGetSystemMatLib();

// The system material library file's path as the current profile records it (its "General" key,
// value "SystemMaterialLibrary"); false, the path left alone, when the profile names none.
KORB_API bool nydbGetSystemMatInstallPath(std::wstring& path);
