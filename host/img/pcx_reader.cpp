// ZSoft PCX files, run-length encoded: one plane of 8 bits with the 256-colour palette at the end,
// three or four planes of 8 bits (RGB, RGBA), and one to four planes of 1 bit (through the header's
// 16-colour palette, white and black for one plane).
#include "host/img/file_bytes.h"
#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

constexpr std::size_t kHeader = 128;
constexpr std::uint8_t kPaletteMarker = 0x0C;
// The marker byte and 256 entries of three bytes: 1 + 768.
constexpr std::size_t kPaletteBytes = 769;

bool fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

// Decodes one line of all planes (planes x bytesPerLine bytes); false when the data ends first.
bool decodeLine(const std::vector<std::uint8_t>& file, std::size_t& at, std::uint8_t* line,
                std::size_t bytes) {
  // A byte with its top two bits set holds a count in the lower six, and the next byte is the
  // value: C5 20 gives five bytes of 20. A count of zero writes nothing but still moves forward in
  // the file, so the loop ends. A run may cross from one plane into the next; what is left of it
  // at the end of the line is dropped.
  for (std::size_t filled = 0; filled < bytes;) {
    if (at >= file.size()) return false;
    std::uint8_t value = file[at++];
    std::size_t run = 1;
    if ((value & 0xC0) == 0xC0) {
      run = value & 0x3F;
      if (at >= file.size()) return false;
      value = file[at++];
    }
    for (; run > 0 && filled < bytes; --run) line[filled++] = value;
  }
  return true;
}

}  // namespace

bool readPcxFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  std::vector<std::uint8_t> file;
  if (!readFileBytes(path, file, error)) return false;
  if (file.size() < kHeader) return fail(error, "the file is cut short");
  const std::uint8_t* h = file.data();
  if (h[0] != 0x0A || h[2] != 1) return fail(error, "not a PCX image");
  const int bits = h[3];
  // Both edges belong to the picture, hence the added 1: columns 0 to 639 make 640 pixels.
  const int width = le16(h + 8) - le16(h + 4) + 1;
  const int height = le16(h + 10) - le16(h + 6) + 1;
  const int planes = h[65];
  const std::size_t bytesPerLine = le16(h + 66);
  if (width <= 0 || height <= 0 || width > kLargestReadSide || height > kLargestReadSide) {
    return fail(error, "the image's size is out of range");
  }
  const bool eightBit = bits == 8 && (planes == 1 || planes == 3 || planes == 4);
  const bool oneBit = bits == 1 && planes >= 1 && planes <= 4;
  if (!eightBit && !oneBit) return fail(error, "the PCX image's depth is not read");
  // Keeps the pixel indexing below within each plane's part of the line: 10 pixels of 1 bit need 2
  // bytes, as one byte holds only 8.
  if (bytesPerLine * 8 < std::size_t(width) * std::size_t(bits)) return fail(error, "not a PCX image");

  const std::uint8_t* palette = h + 16;  // 16 colours of the header
  if (bits == 8 && planes == 1) {
    // The palette is found by counting back from the end of the file, and the size test keeps it
    // from overlapping the header.
    if (file.size() < kHeader + kPaletteBytes || file[file.size() - kPaletteBytes] != kPaletteMarker) {
      return fail(error, "the file is cut short");
    }
    palette = file.data() + file.size() - kPaletteBytes + 1;
  }
  // Filled apart from image, so a failure halfway leaves the caller with the empty picture set at
  // the top.
  DecodedImage read;
  read.width = width;
  read.height = height;
  read.bitsPerPixel = bits * planes;
  read.hasPalette = planes == 1 || bits == 1;
  read.hasAlpha = eightBit && planes == 4;
  read.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  std::vector<std::uint8_t> line(bytesPerLine * std::size_t(planes));
  std::size_t at = kHeader;
  for (int y = 0; y < height; ++y) {
    if (!decodeLine(file, at, line.data(), line.size())) return fail(error, "the file is cut short");
    std::uint8_t* out = read.rgba.data() + std::size_t(y) * std::size_t(width) * 4;
    for (int x = 0; x < width; ++x, out += 4) {
      // Opaque, unless a fourth 8-bit plane overwrites it below.
      out[3] = 0xFF;
      if (eightBit && planes == 1) {
        const std::uint8_t* c = palette + 3 * line[std::size_t(x)];
        out[0] = c[0], out[1] = c[1], out[2] = c[2];
      } else if (eightBit) {
        for (int p = 0; p < planes; ++p) out[p] = line[std::size_t(p) * bytesPerLine + std::size_t(x)];
      } else {
        int index = 0;
        for (int p = 0; p < planes; ++p) {
          // Plane p supplies bit p of the index, and the leftmost pixel sits in a byte's highest
          // bit. Pixel 10 is in byte 1, shifted right by 5; if it is set in planes 0 and 2, the
          // index is 5 and its colour starts at palette byte 15.
          index |= ((line[std::size_t(p) * bytesPerLine + std::size_t(x / 8)] >> (7 - x % 8)) & 1) << p;
        }
        const std::uint8_t level = index != 0 ? 0xFF : 0;
        const std::uint8_t* c = palette + 3 * index;
        out[0] = planes == 1 ? level : c[0], out[1] = planes == 1 ? level : c[1],
        out[2] = planes == 1 ? level : c[2];
      }
    }
  }
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
