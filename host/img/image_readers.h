#pragma once
// Readers of the image files the host takes in (textures, backgrounds, and the files the module
// writes, read back): PNG, JPEG, TIFF and GIF through their libraries, BMP, TGA and PCX by hand, each
// into 8-bit RGBA rows from the top.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Img {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // red, green, blue, alpha; row 0 at the top of the picture

  // What the file says about itself (a JPEG tells only its components and whether it is grey).
  int bitsPerPixel = 0;
  bool hasAlpha = false;
  bool hasPalette = false;
  bool grayscale = false;
  bool interlaced = false;  // PNG: Adam7
  double dpiX = 0;          // 0 when the file gives none
  double dpiY = 0;
  int tiffCompression = 0;  // TIFF: the compression tag
  int jpegComponents = 0;
};

// Pictures wider or taller than this are refused before their pixels are read, so that a file
// that claims a huge size cannot take the memory.
inline constexpr int kLargestReadSide = 16384;

// False with a reason when the file cannot be read; the image is left empty then.
KORB_API bool readPngFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
KORB_API bool readJpegFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
KORB_API bool readTiffFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
KORB_API bool readGifFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
KORB_API bool readBmpFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
KORB_API bool readTgaFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
KORB_API bool readPcxFile(const std::filesystem::path& path, DecodedImage& image, std::string& error);
// By the file's first bytes (its extension may lie): PNG, JPEG, TIFF, GIF, BMP or PCX; a TGA file,
// which has no signature, by its extension ".tga". Any other file is refused as "not a PNG, JPEG,
// TIFF, BMP, GIF, TGA or PCX image".
KORB_API bool readImageByContent(const std::filesystem::path& path, DecodedImage& image, std::string& error);

}  // namespace Korb::Img
