#pragma once
// The host's folders: where its own modules and resource libraries sit, and the user profile folder
// that keeps the registry, dialog data and palette state. korb and the tests set them.
#include <filesystem>

#include "hostapi/korb_api.h"

namespace Korb {

// By default the folder of the host library itself.
KORB_API std::filesystem::path moduleFolder();
KORB_API void setModuleFolder(const std::filesystem::path& folder);
KORB_API std::filesystem::path resourceFolder();
KORB_API void setResourceFolder(const std::filesystem::path& folder);
// By default a folder under the system's temporary folder, made on first use.
KORB_API std::filesystem::path profileFolder();
KORB_API void setProfileFolder(const std::filesystem::path& folder);

}  // namespace Korb
