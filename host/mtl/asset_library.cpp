#include "hostapi/mtl/asset_library.h"

#include <cwctype>

#include "host/testkit/failures.h"

namespace torvelin::platform::assets {

namespace {

std::wstring lowerBaseName(const std::wstring& fileName) {
  const std::size_t separator = fileName.find_last_of(L"\\/");
  std::wstring base = separator == std::wstring::npos ? fileName : fileName.substr(separator + 1);
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towlower(c));
  return base;
}

}  // namespace

bool IAssetLibraryManager::isLibraryAvailable(int kind) const {
  return available_.count(kind) != 0;
}

bool IAssetLibraryManager::findTexture(const wchar_t* fileName) const {
  return fileName != nullptr && textures_.count(lowerBaseName(fileName)) != 0;
}

void IAssetLibraryManager::setLibraryAvailable(int kind, bool available) {
  if (available) {
    available_.insert(kind);
  } else {
    available_.erase(kind);
  }
}

void IAssetLibraryManager::addTexture(const std::wstring& baseName) {
  textures_.insert(lowerBaseName(baseName));
}

void IAssetLibraryManager::clear() {
  available_.clear();
  textures_.clear();
}

IAssetLibraryManager* GetIAssetLibraryManager() {
  static IAssetLibraryManager manager;
  if (Korb::Testkit::shouldFail(L"GetIAssetLibraryManager")) return nullptr;
  return &manager;
}

}  // namespace torvelin::platform::assets
