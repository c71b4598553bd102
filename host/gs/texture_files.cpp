/*
 * Turns the texture names of materials into decoded images that the materials of a render can
 * share. A name is first resolved to a path, then decoded, and the outcome is kept in loaded_ for
 * the life of the TextureFiles object. Failures are kept as null entries, so a bad file is neither
 * decoded nor reported twice. Asset names ask the texture library first and then take the same
 * road as map names, which ask the library last.
 */
#include "host/gs/texture_files.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include "host/img/image_readers.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Gs {
namespace {

// The error_code overload does not throw on a path that cannot be queried; such a path counts as
// no file.
bool isFile(const std::wstring& hostPath) {
  std::error_code error;
  return std::filesystem::is_regular_file(Korb::nativePath(hostPath), error);
}

// Cuts at either kind of slash. A path that ends in a separator gives an empty name, which
// findMapFile turns down.
std::wstring baseName(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring inFolder(std::wstring folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder + name;
}

// The order is the search priority: the drawing's folder comes before those of QELMAPS, and
// findMapFile takes the first hit.
std::vector<std::wstring> searchFolders() {
  std::vector<std::wstring> folders;
  NyVariableValue value;
  if (nyedGetVarValue(L"VDRPREFIX", value) == RTNORM) {
    if (const auto* text = std::get_if<std::wstring>(&value); text != nullptr && !text->empty()) {
      folders.push_back(*text);
    }
  }
  std::array<wchar_t, 2048> buffer{};
  if (nyedGetEnv(L"QELMAPS", buffer.data(), buffer.size()) != RTNORM) return folders;
  const std::wstring all = buffer.data();
  // Empty entries are skipped: "a;;b" gives "a" and "b". After the last entry start becomes size +
  // 1, which ends the loop.
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find(L';', start), all.size());
    if (end > start) folders.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// The file as named, else its base name in the search folders, else in the installed texture
// library (a map named as a library texture, as a material made from a library asset names it);
// empty when none has it.
std::wstring findMapFile(const std::wstring& fileName) {
  if (isFile(fileName)) return fileName;
  const std::wstring name = baseName(fileName);
  if (name.empty()) return {};
  for (const std::wstring& folder : searchFolders()) {
    if (isFile(inFolder(folder, name))) return inFolder(folder, name);
  }
  const auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring path;
  if (manager != nullptr && manager->resolveTexture(name, path)) return path;
  return {};
}

std::shared_ptr<const Render::Texture> textureOf(Img::DecodedImage&& image) {
  auto texture = std::make_shared<Render::Texture>();
  texture->width = image.width;
  texture->height = image.height;
  texture->rgba = std::move(image.rgba);
  return texture;
}

void warn(const std::wstring& shownName, const std::wstring& reason) {
  nyutPrintf(L"\nThe texture \"%s\" is not rendered: %s. Its material shows its colour instead.",
             shownName.c_str(), reason.c_str());
}

}  // namespace

std::shared_ptr<const Render::Texture> TextureFiles::load(const std::wstring& shownName,
                                                          const std::wstring& hostPath) {
  // The key is the resolved path, so two names that lead to one file share one texture. A null
  // found here is an earlier failure and is returned without another warning.
  if (const auto known = loaded_.find(hostPath); known != loaded_.end()) return known->second;
  Img::DecodedImage image;
  std::string error;
  std::shared_ptr<const Render::Texture> texture;
  if (Img::readImageByContent(Korb::nativePath(hostPath), image, error)) {
    texture = textureOf(std::move(image));
  } else {
    warn(shownName, Korb::fromUtf8(error));
  }
  // Stored even when null; without that entry an unreadable file would be read and reported at
  // every use.
  loaded_.emplace(hostPath, texture);
  return texture;
}

std::shared_ptr<const Render::Texture> TextureFiles::mapTexture(const std::wstring& fileName) {
  const std::wstring path = findMapFile(fileName);
  if (!path.empty()) return load(fileName, path);
  // The question mark cannot stand in a Windows file name, so this key does not meet that of a
  // real file. The insertion succeeds only the first time, which limits the warning to one per
  // name.
  if (loaded_.emplace(L"?" + fileName, nullptr).second) warn(fileName, L"the file is not found");
  return nullptr;
}

std::shared_ptr<const Render::Texture> TextureFiles::assetTexture(const std::wstring& fileName) {
  const auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring path;
  if (manager != nullptr && manager->resolveTexture(fileName, path)) return load(fileName, path);
  return mapTexture(fileName);
}

}  // namespace Korb::Gs
