#include "host/testkit/image_file_reader.h"

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace Korb::Testkit {

namespace {

unsigned le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8u);
}
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return le16(b, at) | (le16(b, at + 2) << 16u);
}

void setPixel(ReadImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) {
  std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

void allocate(ReadImage& image, int width, int height) {
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

struct JpegErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

int quietTiff(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}

}  // namespace

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool readPngFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = "libpng failed";
    return false;
  }
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_GRAY_TO_RGB | PNG_TRANSFORM_STRIP_16, nullptr);
  const int colorType = png_get_color_type(png, info);
  allocate(image, static_cast<int>(png_get_image_width(png, info)),
           static_cast<int>(png_get_image_height(png, info)));
  image.interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  png_uint_32 resX = 0, resY = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
    image.dpiX = resX * 0.0254;
    image.dpiY = resY * 0.0254;
  }
  const int channels = png_get_channels(png, info);
  (void)colorType;
  // The header as stored, before libpng's expansions.
  const auto bytes = readFileBytes(path);
  const int storedDepth = bytes.size() > 25 ? bytes[24] : 0;
  const int storedType = bytes.size() > 25 ? bytes[25] : 0;
  const int samples = storedType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : storedType == PNG_COLOR_TYPE_RGB ? 3 : 1;
  image.bitsPerPixel = storedDepth * samples;
  image.hasAlpha = (storedType & PNG_COLOR_MASK_ALPHA) != 0;
  image.hasPalette = storedType == PNG_COLOR_TYPE_PALETTE;
  image.grayscale = storedType == PNG_COLOR_TYPE_GRAY;
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const png_byte* p = rows[y] + x * channels;
      setPixel(image, x, y, p[0], p[1], p[2], channels == 4 ? p[3] : 255);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

bool readJpegFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open";
    return false;
  }
  jpeg_decompress_struct info{};
  JpegErrorJump errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegErrorExit;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    error = "libjpeg failed";
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  image.jpegComponents = info.num_components;
  image.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  allocate(image, static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.rgba.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return true;
}

bool readTiffFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, quietTiff, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, quietTiff, nullptr);
  TIFF* tiff = TIFFOpenExt(path.c_str(), "r", options);
  TIFFOpenOptionsFree(options);
  if (tiff == nullptr) {
    error = "libtiff cannot open";
    return false;
  }
  std::uint32_t w = 0, h = 0;
  std::uint16_t bits = 0, samples = 1, compression = 0, photometric = 0, unit = 0;
  float resX = 0, resY = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  image.tiffCompression = compression;
  image.bitsPerPixel = bits * samples;
  image.hasAlpha = samples == 4;
  image.hasPalette = photometric == PHOTOMETRIC_PALETTE;
  image.grayscale = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resX) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &resY)) {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    image.dpiX = resX * perInch;
    image.dpiY = resY * perInch;
  }
  allocate(image, static_cast<int>(w), static_cast<int>(h));
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
  // Unassociated alpha is read back as it was stored; TIFFReadRGBAImage would premultiply it.
  if (samples == 4 && bits == 8) {
    std::vector<std::uint8_t> line(TIFFScanlineSize(tiff));
    for (std::uint32_t y = 0; y < h; ++y) {
      if (TIFFReadScanline(tiff, line.data(), y, 0) < 0) {
        TIFFClose(tiff);
        error = "scanline";
        return false;
      }
      std::copy(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(w) * 4,
                image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    }
    TIFFClose(tiff);
    return true;
  }
  if (!TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
    TIFFClose(tiff);
    error = "libtiff cannot decode";
    return false;
  }
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t p = raster[static_cast<std::size_t>(y) * w + x];
      setPixel(image, static_cast<int>(x), static_cast<int>(y), TIFFGetR(p), TIFFGetG(p), TIFFGetB(p),
               TIFFGetA(p));
    }
  }
  TIFFClose(tiff);
  return true;
}

bool readBmpFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  const auto b = readFileBytes(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le32(b, 2) != b.size() || le32(b, 14) != 40 ||
      le32(b, 30) != 0) {
    error = "not an uncompressed BMP with BITMAPINFOHEADER and the right size";
    return false;
  }
  const auto width = static_cast<std::int32_t>(le32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(le32(b, 22));
  const int bits = static_cast<int>(le16(b, 28));
  image.bitsPerPixel = bits;
  image.storedBottomUp = rawHeight > 0;
  const int height = rawHeight > 0 ? rawHeight : -rawHeight;
  const std::uint32_t colours = le32(b, 46) != 0 ? le32(b, 46) : (bits <= 8 ? 1u << bits : 0);
  image.hasPalette = colours != 0;
  const std::size_t offset = le32(b, 10);
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  if (offset + stride * height > b.size()) {
    error = "truncated";
    return false;
  }
  allocate(image, width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row =
        b.data() + offset + stride * static_cast<std::size_t>(image.storedBottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      if (bits <= 8) {
        const unsigned index = bits == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x];
        const std::size_t entry = 54 + index * 4;
        setPixel(image, x, y, b[entry + 2], b[entry + 1], b[entry], 255);
      } else if (bits == 16) {
        const unsigned w = row[2 * x] | (row[2 * x + 1] << 8u);
        auto widen = [](unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); };
        setPixel(image, x, y, widen((w >> 10) & 31), widen((w >> 5) & 31), widen(w & 31), 255);
      } else {
        const int n = bits / 8;
        setPixel(image, x, y, row[n * x + 2], row[n * x + 1], row[n * x], n == 4 ? row[4 * x + 3] : 255);
      }
    }
  }
  return true;
}

bool readTgaFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  const auto b = readFileBytes(path);
  if (b.size() < 18) {
    error = "too short";
    return false;
  }
  const int type = b[2];
  const int width = static_cast<int>(le16(b, 12));
  const int height = static_cast<int>(le16(b, 14));
  const int bits = b[16];
  const int alphaBits = b[17] & 0x0F;
  image.storedBottomUp = (b[17] & 0x20) == 0;
  image.bitsPerPixel = bits;
  image.hasAlpha = alphaBits != 0;
  image.hasPalette = type == 1;
  image.grayscale = type == 3;
  std::size_t at = 18 + b[0];
  const std::size_t mapEntries = b[1] ? le16(b, 5) : 0;
  const std::size_t mapAt = at;
  at += mapEntries * (b[7] / 8);
  const std::size_t pixelBytes = static_cast<std::size_t>(bits / 8);
  if ((type != 1 && type != 2 && type != 3) || at + pixelBytes * width * height > b.size()) {
    error = "not an uncompressed TGA of the right size";
    return false;
  }
  allocate(image, width, height);
  for (int i = 0; i < height; ++i) {
    const int y = image.storedBottomUp ? height - 1 - i : i;
    const std::uint8_t* row = b.data() + at + pixelBytes * width * static_cast<std::size_t>(i);
    for (int x = 0; x < width; ++x) {
      if (type == 3) {
        setPixel(image, x, y, row[x], row[x], row[x], 255);
      } else if (type == 1) {
        const std::uint8_t* e = b.data() + mapAt + row[x] * 3;
        setPixel(image, x, y, e[2], e[1], e[0], 255);
      } else if (bits == 16) {
        const unsigned w = row[2 * x] | (row[2 * x + 1] << 8u);
        auto widen = [](unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); };
        setPixel(image, x, y, widen((w >> 10) & 31), widen((w >> 5) & 31), widen(w & 31), 255);
      } else {
        const std::size_t n = pixelBytes;
        setPixel(image, x, y, row[n * x + 2], row[n * x + 1], row[n * x], alphaBits ? row[4 * x + 3] : 255);
      }
    }
  }
  return true;
}

bool readPcxFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  const auto b = readFileBytes(path);
  if (b.size() < 128 || b[0] != 10 || b[2] != 1 || b[3] != 8) {
    error = "not an 8-bit run-length PCX";
    return false;
  }
  const int width = static_cast<int>(le16(b, 8)) - static_cast<int>(le16(b, 4)) + 1;
  const int height = static_cast<int>(le16(b, 10)) - static_cast<int>(le16(b, 6)) + 1;
  const int planes = b[65];
  const std::size_t bytesPerLine = le16(b, 66);
  image.bitsPerPixel = 8 * planes;
  image.grayscale = le16(b, 68) == 2;
  image.hasPalette = planes == 1;
  const std::size_t lineBytes = bytesPerLine * planes;
  std::vector<std::uint8_t> decoded;
  std::size_t at = 128;
  const std::size_t wanted = lineBytes * static_cast<std::size_t>(height);
  while (decoded.size() < wanted && at < b.size()) {
    const std::uint8_t v = b[at++];
    if ((v & 0xC0) == 0xC0 && at < b.size()) {
      decoded.insert(decoded.end(), v & 0x3F, b[at++]);
    } else {
      decoded.push_back(v);
    }
  }
  if (decoded.size() != wanted) {
    error = "run-length data does not fill the image";
    return false;
  }
  const std::uint8_t* palette = nullptr;
  if (planes == 1) {
    if (b.size() < 769 || b[b.size() - 769] != 0x0C) {
      error = "no 256-colour palette";
      return false;
    }
    palette = b.data() + b.size() - 768;
  }
  allocate(image, width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = decoded.data() + lineBytes * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      if (palette) {
        const std::uint8_t* e = palette + line[x] * 3;
        setPixel(image, x, y, e[0], e[1], e[2], 255);
      } else {
        setPixel(image, x, y, line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x], 255);
      }
    }
  }
  return true;
}

bool readImageFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (extension == ".png") return readPngFile(path, image, error);
  if (extension == ".jpg" || extension == ".jpeg") return readJpegFile(path, image, error);
  if (extension == ".tif") return readTiffFile(path, image, error);
  if (extension == ".bmp") return readBmpFile(path, image, error);
  if (extension == ".tga") return readTgaFile(path, image, error);
  if (extension == ".pcx") return readPcxFile(path, image, error);
  error = "unknown extension";
  return false;
}

}  // namespace Korb::Testkit
