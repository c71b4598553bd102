#pragma once
// A whole image file in memory for the hand-written readers (BMP, TGA, PCX), bounded in size, and
// little-endian fields read from it with their bounds checked.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Korb::Img {

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kLargestImageFile = std::uintmax_t(1) << 30;

// False with a reason when the file cannot be read whole.
bool readFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);

inline std::uint16_t le16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
inline std::uint32_t le32(const std::uint8_t* at) {
  return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
         (std::uint32_t(at[3]) << 24);
}

}  // namespace Korb::Img
