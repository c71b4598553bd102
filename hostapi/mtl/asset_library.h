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
  // True when the texture library knows the file name (its base name, compared ignoring case).
  bool findTexture(const wchar_t* fileName) const;

  // What the stand-in holds (set by tests and the host's start-up).
  void setLibraryAvailable(int kind, bool available);
  void addTexture(const std::wstring& baseName);
  void clear();

 private:
  std::set<int> available_;
  std::set<std::wstring> textures_;  // lower case
};

// Null when the asset library is not there (the testkit can take it away).
KORB_API IAssetLibraryManager* GetIAssetLibraryManager();

}  // namespace torvelin::platform::assets
