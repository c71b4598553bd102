#pragma once
// The host's file search: a file of the host's installation found by name (without regard to case)
// in its support folder.
#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"

// 5100 (RTNORM) with the file's host path, or -5001 (RTERROR) when there is none; a name with a
// folder in it is refused.
KORB_API int nyedFindFile(const wchar_t* fileName, std::wstring& found);

namespace Korb {
// By default "Support" in the host's resource folder.
KORB_API std::filesystem::path supportFolder();
// An empty path restores the default.
KORB_API void setSupportFolder(const std::filesystem::path& folder);
}  // namespace Korb
