#pragma once
// The material library the host starts with: a ".torvlib" file registered with the asset library
// manager as its material library (kind 14), with the texture library "<name>.kvf" beside it.
#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb::Mtl {

// The sample library the build makes: "materials/KorbMaterials.torvlib" in the host's resource
// folder.
KORB_API std::filesystem::path defaultMaterialLibrary();
// False with the reason when the file is missing or no material library; nothing is registered then.
KORB_API bool registerMaterialLibraryFile(const std::filesystem::path& library, std::wstring& error);

}  // namespace Korb::Mtl
