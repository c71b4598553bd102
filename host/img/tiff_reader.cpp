/*
 * Decodes a TIFF picture into RGBA bytes through libtiff, with the library's messages silenced.
 * The size is checked first, then the tags are noted and the pixel buffer is allocated, because
 * both decoding paths write into storage that already exists. Pictures of four 8-bit samples are
 * copied line by line, and other forms go through libtiff's own conversion to RGBA. The caller's
 * image receives the result only when decoding succeeds.
 */
#include <tiffio.h>

#include <algorithm>
#include <memory>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

int quiet(TIFF*, void*, const char*, const char*, va_list) {
  // A nonzero result tells libtiff that the message is dealt with, so its global handler is not
  // called.
  return 1;
}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

TiffFile openQuietly(const std::filesystem::path& path) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
  TiffFile tiff(TIFFOpenExt(path.c_str(), "r", options));
  // The options are needed only during the open call and can be freed while the file stays open. A
  // failed open gives a null pointer, for which `TiffCloser` is not run.
  TIFFOpenOptionsFree(options);
  return tiff;
}

void readHeaderFacts(TIFF* tiff, DecodedImage& image, std::uint16_t& bits, std::uint16_t& samples) {
  std::uint16_t compression = 0, photometric = 0, unit = 0;
  float resX = 0, resY = 0;
  // The defaulted calls supply the standard's value when a tag is absent, such as one sample a
  // pixel.
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  image.tiffCompression = compression;
  image.bitsPerPixel = bits * samples;
  image.hasAlpha = samples == 4;
  image.hasPalette = photometric == PHOTOMETRIC_PALETTE;
  image.grayscale = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  // The resolution is taken only when both directions are present; otherwise the image keeps its
  // initial values.
  if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resX) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &resY)) {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    // Converts to dots per inch: 100 per centimetre becomes 254.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    image.dpiX = resX * perInch;
    image.dpiY = resY * perInch;
  }
}

// Unassociated alpha is read as it was stored; TIFFReadRGBAImage would premultiply it.
bool readRgbaScanlines(TIFF* tiff, DecodedImage& image) {
  std::vector<std::uint8_t> line(size_t(std::max<tmsize_t>(TIFFScanlineSize(tiff), 0)));
  // Protects the copy below, which takes width * 4 bytes from each line. A file that keeps its
  // samples in separate planes has lines of one sample a pixel and is turned away here.
  if (line.size() < size_t(image.width) * 4) return false;
  for (int y = 0; y < image.height; ++y) {
    if (TIFFReadScanline(tiff, line.data(), std::uint32_t(y), 0) < 0) return false;
    std::copy(line.begin(), line.begin() + std::ptrdiff_t(image.width) * 4,
              image.rgba.begin() + std::ptrdiff_t(y) * image.width * 4);
  }
  return true;
}

bool readAnyForm(TIFF* tiff, DecodedImage& image) {
  std::vector<std::uint32_t> raster(size_t(image.width) * size_t(image.height));
  // Asks for the top row first, whatever orientation is stored. The final 0 lets libtiff carry on
  // after a decoding error instead of stopping.
  if (!TIFFReadRGBAImageOriented(tiff, std::uint32_t(image.width), std::uint32_t(image.height), raster.data(),
                                 ORIENTATION_TOPLEFT, 0)) {
    return false;
  }
  for (size_t i = 0; i < raster.size(); ++i) {
    // Red sits in the lowest byte of the packed value: 0x80402010 gives red 0x10, green 0x20, blue
    // 0x40 and alpha 0x80.
    const std::uint32_t p = raster[i];
    std::uint8_t* out = image.rgba.data() + i * 4;
    out[0] = std::uint8_t(TIFFGetR(p));
    out[1] = std::uint8_t(TIFFGetG(p));
    out[2] = std::uint8_t(TIFFGetB(p));
    out[3] = std::uint8_t(TIFFGetA(p));
  }
  return true;
}

}  // namespace

bool readTiffFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  const TiffFile tiff = openQuietly(path);
  if (!tiff) {
    error = "not a readable TIFF image";
    return false;
  }
  DecodedImage read;
  // A missing size tag leaves its zero in place, and the check below reports that as a picture
  // without pixels.
  std::uint32_t w = 0, h = 0;
  std::uint16_t bits = 0, samples = 1;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &h);
  if (w == 0 || h == 0 || w > std::uint32_t(kLargestReadSide) || h > std::uint32_t(kLargestReadSide)) {
    error = w == 0 || h == 0 ? "the TIFF image has no pixels" : "the picture is too large";
    return false;
  }
  readHeaderFacts(tiff.get(), read, bits, samples);
  read.width = int(w);
  read.height = int(h);
  read.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  // No second attempt is made: if the chosen path fails, so does the read.
  const bool ok =
      samples == 4 && bits == 8 ? readRgbaScanlines(tiff.get(), read) : readAnyForm(tiff.get(), read);
  if (!ok) {
    error = "the TIFF image cannot be decoded";
    return false;
  }
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
