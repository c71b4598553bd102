#pragma once
// Radiance RGBE (".hdr") pictures: high-dynamic-range linear RGB kept as a shared 8-bit exponent and
// three 8-bit mantissas a pixel. The host's environments are such files.
#include <filesystem>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Img {

// Linear RGB, three floats a pixel, rows from the top of the picture.
struct HdrImage {
  int width = 0;
  int height = 0;
  std::vector<float> rgb;

  const float* pixel(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
  float* pixel(int x, int y) { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// The bytes of a file: the "#?RADIANCE" header with FORMAT=32-bit_rle_rgbe, the "-Y H +X W" size line
// and rows run-length encoded where the width allows it (8 to 32767 pixels), flat otherwise.
// Negative and non-finite values are written as 0.
KORB_API std::string encodeRgbe(const HdrImage& image);
// Reads what encodeRgbe writes and the flat form; false with a reason for anything else (another
// header, orientation or pixel format, a size beyond kLargestReadSide, data that ends early or runs
// past its row). The image is left empty then.
KORB_API bool decodeRgbe(const std::string& bytes, HdrImage& image, std::string& error);

KORB_API bool readRgbeFile(const std::filesystem::path& path, HdrImage& image, std::string& error);
// False with a reason when the file cannot be written (a partial file is removed).
KORB_API bool writeRgbeFile(const std::filesystem::path& path, const HdrImage& image, std::string& error);

}  // namespace Korb::Img
