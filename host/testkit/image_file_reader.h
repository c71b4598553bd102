#pragma once
// Reads back the image files the module writes, so that tests can compare pixels: PNG, JPEG and
// TIFF through the host's readers, BMP, TGA and PCX by their published layouts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/img/image_readers.h"
#include "hostapi/korb_api.h"

namespace Korb::Testkit {

struct ReadImage : Img::DecodedImage {
  bool storedBottomUp = false;  // BMP, TGA: rows stored from the bottom

  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

// False with a reason when the file cannot be read.
KORB_API bool readPngFile(const std::filesystem::path& path, ReadImage& image, std::string& error);
KORB_API bool readJpegFile(const std::filesystem::path& path, ReadImage& image, std::string& error);
KORB_API bool readTiffFile(const std::filesystem::path& path, ReadImage& image, std::string& error);
KORB_API bool readBmpFile(const std::filesystem::path& path, ReadImage& image, std::string& error);
KORB_API bool readTgaFile(const std::filesystem::path& path, ReadImage& image, std::string& error);
KORB_API bool readPcxFile(const std::filesystem::path& path, ReadImage& image, std::string& error);
// By the file's extension.
KORB_API bool readImageFile(const std::filesystem::path& path, ReadImage& image, std::string& error);

KORB_API std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);

}  // namespace Korb::Testkit
