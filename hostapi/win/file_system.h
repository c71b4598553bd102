#pragma once
// The host's file layer. Paths are written the Windows way ("C:\\dir\\name.png", "Support\\");
// both separators are accepted, and a drive letter maps onto a root folder that the host sets
// (by default the file system's root, so "C:\\tmp\\a.png" is "/tmp/a.png").
#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::filesystem::path nativePath(const std::wstring& hostPath);
KORB_API std::wstring hostPath(const std::filesystem::path& native);
// The folder that a drive letter stands for; an empty path restores the default.
KORB_API void setDriveRoot(wchar_t driveLetter, const std::filesystem::path& root);
// A file in a folder found without regard to the case of its name, as the host's file search does.
KORB_API bool findFileNoCase(const std::filesystem::path& folder, const std::wstring& name,
                             std::filesystem::path& found);

}  // namespace Korb
