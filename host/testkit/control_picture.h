#pragma once
// What a control shows on the screen: the control painted, and its shown children painted over it
// where they lie; saved as a PNG file so that a user of korb can look at a preview.
#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb::Testkit {

// False with a reason when the control has no area or the file cannot be written.
KORB_API bool saveControlPicture(HWND control, const std::filesystem::path& file, std::string& error);

}  // namespace Korb::Testkit
