// BMP files as Windows writes them: 1, 4 and 8 bits through the colour table, 16 (5-5-5), 24 and 32
// bits, uncompressed or with the standard bit fields, rows from the bottom unless the height is
// negative. Run-length compressed files are refused.
#include <array>

#include "host/img/file_bytes.h"
#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bits = 0;
  std::uint32_t compression = kRgb;
  std::size_t pixelsAt = 0;
  std::size_t paletteAt = 0;
  std::size_t paletteEntries = 0;
  std::size_t paletteEntryBytes = 4;
};

bool fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

// Fills the layout from the headers and turns down what the pixel loop cannot handle, so that
// pixelOf can work without checking depth or size again.
bool readLayout(const std::vector<std::uint8_t>& file, BmpLayout& layout, std::string& error) {
  // 26 bytes are the file header and the smallest info header, enough for the fields read before
  // the next length check.
  if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M')
    return fail(error, "not a BMP image");
  const std::uint8_t* info = file.data() + kFileHeader;
  const std::uint32_t infoSize = le32(info);
  layout.pixelsAt = le32(file.data() + 10);
  if (infoSize == 12) {  // the OS/2 core header
    layout.width = le16(info + 4);
    layout.height = le16(info + 6);
    layout.bits = le16(info + 10);
    layout.paletteEntryBytes = 3;
  } else {
    if (infoSize < 40 || file.size() < kFileHeader + 40) return fail(error, "the file is cut short");
    layout.width = static_cast<std::int32_t>(le32(info + 4));
    const auto height = static_cast<std::int32_t>(le32(info + 8));
    // A negative height marks rows stored from the top: -100 means 100 rows, first row first.
    layout.topDown = height < 0;
    layout.height = height < 0 ? -height : height;
    layout.bits = le16(info + 14);
    layout.compression = le32(info + 16);
    layout.paletteEntries = le32(info + 32);
  }
  layout.paletteAt = kFileHeader + infoSize;
  // A count of zero stands for a full table, such as 16 entries at 4 bits. The core header has no
  // count and so always lands here.
  if (layout.bits <= 8 && layout.paletteEntries == 0) layout.paletteEntries = std::size_t(1) << layout.bits;
  if (layout.width <= 0 || layout.height <= 0 || layout.width > kLargestReadSide ||
      layout.height > kLargestReadSide) {
    return fail(error, "the image's size is out of range");
  }
  const bool fields = layout.compression == kBitFields && (layout.bits == 16 || layout.bits == 32);
  if (layout.compression != kRgb && !fields) return fail(error, "a compressed BMP image is not read");
  static constexpr std::array<int, 6> kDepths = {1, 4, 8, 16, 24, 32};
  bool known = false;
  for (int depth : kDepths) known = known || depth == layout.bits;
  // This also keeps out a depth of 0, which would make the stride 0 and a divisor in readBmpFile.
  if (!known) return fail(error, "the BMP image's depth is not read");
  return true;
}

// Red, green and blue of pixel x of a stored row.
void pixelOf(const BmpLayout& layout, const std::vector<std::uint8_t>& file, const std::uint8_t* row, int x,
             std::uint8_t* rgba) {
  if (layout.bits <= 8) {
    const int perByte = 8 / layout.bits;
    // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 is shifted by 4 and pixel 1
    // by 0.
    const int shift = 8 - layout.bits * (x % perByte + 1);
    const std::size_t index = (row[x / perByte] >> shift) & ((1 << layout.bits) - 1);
    const std::size_t at = layout.paletteAt + index * layout.paletteEntryBytes;
    // An index beyond the table, or an entry beyond the end of the file, leaves the zeros the
    // buffer was filled with.
    if (index >= layout.paletteEntries || at + 3 > file.size()) return;  // stays black
    rgba[0] = file[at + 2], rgba[1] = file[at + 1], rgba[2] = file[at];
  } else if (layout.bits == 16) {
    const std::uint16_t v = le16(row + 2 * x);
    // Repeats the top bits in the low ones so that the full range is reached: 31 becomes 255 and
    // 16 becomes 132, where a plain shift would end at 248.
    const auto widen = [](int five) { return static_cast<std::uint8_t>((five << 3) | (five >> 2)); };
    rgba[0] = widen((v >> 10) & 31), rgba[1] = widen((v >> 5) & 31), rgba[2] = widen(v & 31);
  } else {
    // The bytes are stored blue first. The fourth byte of a 32-bit pixel is not used.
    const std::uint8_t* p = row + std::size_t(x) * std::size_t(layout.bits / 8);
    rgba[0] = p[2], rgba[1] = p[1], rgba[2] = p[0];
  }
}

}  // namespace

bool readBmpFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  // Cleared first and filled only at the end, so a failed read leaves an empty image and never a
  // partial one.
  image = DecodedImage();
  std::vector<std::uint8_t> file;
  if (!readFileBytes(path, file, error)) return false;
  BmpLayout layout;
  if (!readLayout(file, layout, error)) return false;
  // Stored rows are padded to whole groups of 4 bytes: 5 pixels at 24 bits take 15 bytes and a
  // stride of 16.
  const std::size_t stride = (std::size_t(layout.width) * std::size_t(layout.bits) + 31) / 32 * 4;
  // The offset is tested first because the unsigned subtraction would wrap otherwise. Dividing the
  // remaining bytes by the stride avoids a product that could overflow.
  if (layout.pixelsAt > file.size() ||
      (file.size() - layout.pixelsAt) / stride < std::size_t(layout.height)) {
    return fail(error, "the file is cut short");
  }
  DecodedImage read;
  read.width = layout.width;
  read.height = layout.height;
  read.bitsPerPixel = layout.bits;
  read.hasPalette = layout.bits <= 8;
  read.rgba.assign(std::size_t(layout.width) * std::size_t(layout.height) * 4, 0);
  for (int y = 0; y < layout.height; ++y) {
    // The output runs from the top. In a bottom-up file of 3 rows, output row 0 comes from stored
    // row 2.
    const int stored = layout.topDown ? y : layout.height - 1 - y;
    const std::uint8_t* row = file.data() + layout.pixelsAt + std::size_t(stored) * stride;
    std::uint8_t* out = read.rgba.data() + std::size_t(y) * std::size_t(layout.width) * 4;
    for (int x = 0; x < layout.width; ++x, out += 4) {
      pixelOf(layout, file, row, x, out);
      // The result is opaque at every depth, including pixels that stayed black for want of a
      // palette entry.
      out[3] = 0xFF;
    }
  }
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
