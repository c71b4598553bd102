/*
 * Finds the host's sample material library and registers a library file with the asset library
 * manager, together with the texture folder beside it.
 */
#include "host/mtl/material_library_setup.h"

#include <system_error>

#include "host/win/host_folders.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/text.h"

namespace Korb::Mtl {

std::filesystem::path defaultMaterialLibrary() {
  return resourceFolder() / "materials" / "KorbMaterials.torvlib";
}

bool registerMaterialLibraryFile(const std::filesystem::path& library, std::wstring& error) {
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  if (manager == nullptr) {
    error = L"there is no asset library manager";
    return false;
  }
  std::error_code ignored;
  // Made absolute so the registered path does not depend on the current directory later.
  const std::filesystem::path absolute = std::filesystem::absolute(library, ignored);
  const std::wstring path = Korb::fromUtf8(absolute.string());
  if (!manager->registerLibrary(torvelin::platform::assets::kMaterialLibraryFileKind, path, error))
    return false;
  // The folder shares the library's stem: "KorbMaterials.torvlib" looks for "KorbMaterials.kvf"
  // beside it. A missing folder is no failure; the manager's texture folder then stays as it was.
  const std::filesystem::path textures = absolute.parent_path() / (absolute.stem().string() + ".kvf");
  if (std::filesystem::is_directory(textures, ignored)) {
    manager->setTextureLibraryFolder(Korb::fromUtf8(textures.string()) + L"/");
  }
  return true;
}

}  // namespace Korb::Mtl
