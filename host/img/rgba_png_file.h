#pragma once
// Writes 8-bit RGBA pixels (rows from the top) as a PNG file: the host's tools draw textures with it
// and tests write texture fixtures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Img {

// False with a reason when the file cannot be written (a partial file is removed).
KORB_API bool writeRgbaPngFile(const std::filesystem::path& path, int width, int height,
                               const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace Korb::Img
