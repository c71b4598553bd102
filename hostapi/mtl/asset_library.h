#pragma once
// The maker's asset library manager: which of its libraries are installed, and the names of the
// textures its texture library holds.
#include <set>
#include <string>

#include "hostapi/korb_api.h"

namespace torvelin::platform::assets {

enum AssetLibraryKind : int { kMaterialLibrary = 1, kTextureLibrary = 2 };

class KORB_API IAssetLibraryManager {
 public:
  bool isLibraryAvailable(int kind) const;
  // True when the texture library knows the file name (its base name, compared ignoring case):
  // one of the names it was given, or a file in its texture folder.
  bool findTexture(const wchar_t* fileName) const;

  // The texture library's folder (a host path ending in a separator); its textures lie in the
  // folder named by it followed by "1", under "Mats". Empty: no texture library is installed.
  const std::wstring& textureLibraryFolder() const { return textureFolder_; }
  void setTextureLibraryFolder(const std::wstring& folder);
  bool isTextureLibraryInstalled() const { return !textureFolder_.empty(); }
  // The host path of a texture of the library by its file's base name, or false.
  bool resolveTexture(const std::wstring& fileName, std::wstring& hostPath) const;

  // What the stand-in holds (set by tests and the host's start-up).
  void setLibraryAvailable(int kind, bool available);
  void addTexture(const std::wstring& baseName);
  void clear();

 private:
  std::set<int> available_;
  std::wstring textureFolder_;
  std::set<std::wstring> textures_;  // lower case
};

// Null when the asset library is not there (the testkit can take it away).
KORB_API IAssetLibraryManager* GetIAssetLibraryManager();

}  // namespace torvelin::platform::assets
