#include "hostapi/mtl/asset_library.h"

#include <cwctype>
#include <filesystem>
#include <system_error>

#include "host/testkit/failures.h"
#include "hostapi/win/file_system.h"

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
  if (fileName == nullptr) return false;
  std::wstring path;
  return textures_.count(lowerBaseName(fileName)) != 0 || resolveTexture(fileName, path);
}

void IAssetLibraryManager::setTextureLibraryFolder(const std::wstring& folder) {
  textureFolder_ = folder;
  if (!textureFolder_.empty() && textureFolder_.back() != L'\\' && textureFolder_.back() != L'/') {
    textureFolder_ += L'\\';
  }
}

bool IAssetLibraryManager::resolveTexture(const std::wstring& fileName, std::wstring& hostPath) const {
  const std::size_t separator = fileName.find_last_of(L"\\/");
  const std::wstring base = separator == std::wstring::npos ? fileName : fileName.substr(separator + 1);
  if (textureFolder_.empty() || base.empty()) return false;
  const std::wstring candidate = textureFolder_ + L"1\\Mats\\" + base;
  std::error_code error;
  if (!std::filesystem::is_regular_file(Korb::nativePath(candidate), error)) return false;
  hostPath = candidate;
  return true;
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
  textureFolder_.clear();
}

IAssetLibraryManager* GetIAssetLibraryManager() {
  static IAssetLibraryManager manager;
  if (Korb::Testkit::shouldFail(L"GetIAssetLibraryManager")) return nullptr;
  return &manager;
}

}  // namespace torvelin::platform::assets
