/*
 * Turns image files into RGBA pixels, four bytes each with the top row first, so that tests can
 * compare them whatever the format. PNG, JPEG and TIFF are handed to the Img readers. BMP, TGA and
 * PCX are parsed here from the whole file in memory: the header and size are checked, the image is
 * allocated, then setPixel fills it. These three set just the fields their format knows, so give
 * them a fresh ReadImage, and on failure some header fields may already be filled in.
 */
#include "host/testkit/image_file_reader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace Korb::Testkit {

namespace {

// Low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so the readers compare the
// file size with the header length before they call this.
unsigned le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8u);
}
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return le16(b, at) | (le16(b, at + 2) << 16u);
}

void setPixel(ReadImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) {
  // Needs allocate to have run. With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92.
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

}  // namespace

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the minimum size checks of the
  // readers then refuse.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool readPngFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  // Drops the pixels and flags of an earlier read, so that one ReadImage can be used for several
  // files.
  image = ReadImage();
  return Img::readPngFile(path, image, error);
}

bool readJpegFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  image = ReadImage();
  return Img::readJpegFile(path, image, error);
}

bool readTiffFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  image = ReadImage();
  return Img::readTiffFile(path, image, error);
}

bool readBmpFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  const auto b = readFileBytes(path);
  // The length test has to stay first, as the others read up to byte 33. The 54 bytes are a
  // 14-byte file header and a 40-byte info header; the size stored at 2 must match the file
  // exactly, so extra bytes at the end are refused too.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le32(b, 2) != b.size() || le32(b, 14) != 40 ||
      le32(b, 30) != 0) {
    error = "not an uncompressed BMP with BITMAPINFOHEADER and the right size";
    return false;
  }
  const auto width = static_cast<std::int32_t>(le32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(le32(b, 22));
  const int bits = static_cast<int>(le16(b, 28));
  image.bitsPerPixel = bits;
  // A negative height marks rows stored from the top: -100 means 100 rows, top first.
  image.storedBottomUp = rawHeight > 0;
  const int height = rawHeight > 0 ? rawHeight : -rawHeight;
  // A stored count of 0 means a full table at up to 8 bits, 256 entries at 8, and no table at
  // greater depths.
  const std::uint32_t colours = le32(b, 46) != 0 ? le32(b, 46) : (bits <= 8 ? 1u << bits : 0);
  image.hasPalette = colours != 0;
  const std::size_t offset = le32(b, 10);
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (120 + 31)
  // / 32 * 4 gives 16.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  if (offset + stride * height > b.size()) {
    error = "truncated";
    return false;
  }
  allocate(image, width, height);
  for (int y = 0; y < height; ++y) {
    // In a bottom-up file of 4 rows, y = 0 takes stored row 3, so the result has its top row first
    // either way.
    const std::uint8_t* row =
        b.data() + offset + stride * static_cast<std::size_t>(image.storedBottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      if (bits <= 8) {
        // At 1 bit the leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
        const unsigned index = bits == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x];
        // The table follows the headers directly; its entries are blue, green, red and an unused
        // byte, hence the reversed order below.
        const std::size_t entry = 54 + index * 4;
        setPixel(image, x, y, b[entry + 2], b[entry + 1], b[entry], 255);
      } else if (bits == 16) {
        const unsigned w = row[2 * x] | (row[2 * x + 1] << 8u);
        // Repeats the top bits at the bottom, so that the five-bit range fills the whole byte: 31
        // becomes 248 | 7 = 255, 16 becomes 132 and 0 stays 0.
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
  // Bit 5 of the descriptor set means that the top row comes first; the low four bits give the
  // alpha depth.
  image.storedBottomUp = (b[17] & 0x20) == 0;
  image.bitsPerPixel = bits;
  image.hasAlpha = alphaBits != 0;
  image.hasPalette = type == 1;
  image.grayscale = type == 3;
  std::size_t at = 18 + b[0];
  const std::size_t mapEntries = b[1] ? le16(b, 5) : 0;
  // The map starts after the 18-byte header and the ID field, whose length is b[0]. Its place is
  // kept before `at` moves on to the pixels: with no ID and 256 entries of 24 bits, the map is at
  // 18 and the pixels at 786.
  const std::size_t mapAt = at;
  at += mapEntries * (b[7] / 8);
  const std::size_t pixelBytes = static_cast<std::size_t>(bits / 8);
  // Extra bytes after the pixels are accepted, so a file with a footer still reads.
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
        // Map entries are taken as three bytes, blue first.
        const std::uint8_t* e = b.data() + mapAt + row[x] * 3;
        setPixel(image, x, y, e[2], e[1], e[0], 255);
      } else if (bits == 16) {
        const unsigned w = row[2 * x] | (row[2 * x + 1] << 8u);
        auto widen = [](unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); };
        setPixel(image, x, y, widen((w >> 10) & 31), widen((w >> 5) & 31), widen(w & 31), 255);
      } else {
        const std::size_t n = pixelBytes;
        // Without declared alpha bits the pixel is opaque, even if it has a fourth byte.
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
  // The window's corners are inclusive: 0 to 639 is 640 pixels.
  const int width = static_cast<int>(le16(b, 8)) - static_cast<int>(le16(b, 4)) + 1;
  const int height = static_cast<int>(le16(b, 10)) - static_cast<int>(le16(b, 6)) + 1;
  const int planes = b[65];
  const std::size_t bytesPerLine = le16(b, 66);
  image.bitsPerPixel = 8 * planes;
  image.grayscale = le16(b, 68) == 2;
  image.hasPalette = planes == 1;
  // A line holds its planes one after another, each bytesPerLine long, which can be more than the
  // width because of padding.
  const std::size_t lineBytes = bytesPerLine * planes;
  std::vector<std::uint8_t> decoded;
  std::size_t at = 128;
  const std::size_t wanted = lineBytes * static_cast<std::size_t>(height);
  while (decoded.size() < wanted && at < b.size()) {
    const std::uint8_t v = b[at++];
    // Two high bits set mark a run, with its length in the low six: 0xC5 0x20 gives five bytes of
    // 0x20. A single value of 0xC0 or more is therefore stored as a run of one, such as 0xC1 0xF0.
    if ((v & 0xC0) == 0xC0 && at < b.size()) {
      decoded.insert(decoded.end(), v & 0x3F, b[at++]);
    } else {
      decoded.push_back(v);
    }
  }
  // Refuses data that ends early as well as a last run that goes past the image.
  if (decoded.size() != wanted) {
    error = "run-length data does not fill the image";
    return false;
  }
  const std::uint8_t* palette = nullptr;
  if (planes == 1) {
    // The palette is the end of the file: a marker byte and 256 entries of three bytes, red first.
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
        // With 100 bytes per line, the red, green and blue of pixel 3 are at 3, 103 and 203.
        setPixel(image, x, y, line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x], 255);
      }
    }
  }
  return true;
}

bool readImageFile(const std::filesystem::path& path, ReadImage& image, std::string& error) {
  std::string extension = path.extension().string();
  // Lets ".PNG" match too. The unsigned char parameter matters, since tolower is undefined for
  // negative values other than EOF.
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
