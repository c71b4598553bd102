#pragma once
// Where a web light's file is: the name as given, else its base name in the drawing's folder
// (VDRPREFIX) or one of the host's web folders (the environment setting IESWEB, ';'-separated).
#include <filesystem>
#include <string>

namespace Korb::Scene {

bool findWebFile(const std::wstring& name, std::filesystem::path& found);

}  // namespace Korb::Scene
