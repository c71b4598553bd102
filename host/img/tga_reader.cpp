// Truevision TGA files: colour-mapped (8-bit indices into a 15, 16, 24 or 32-bit map), true colour
// of 15, 16, 24 and 32 bits and grey of 8 bits, each plain or run-length encoded; the descriptor's
// origin bits say where the first stored row and pixel lie.
#include "host/img/file_bytes.h"
#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

constexpr std::size_t kHeader = 18;

// Sets the reason and returns false, so a check can end the read in one statement.
bool fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

// RGBA of one stored value of `bytes` bytes (2: x1r5g5b5).
void colourOf(const std::uint8_t* p, int bytes, bool gray, std::uint8_t* rgba) {
  if (gray) {
    rgba[0] = rgba[1] = rgba[2] = p[0];
    rgba[3] = 0xFF;
  } else if (bytes == 2) {
    const std::uint16_t v = le16(p);
    // Repeats the top bits at the bottom so that the full range is reached: 31 becomes 255 and 16
    // becomes 132. The sixteenth bit is ignored and alpha is set opaque.
    const auto widen = [](int five) { return static_cast<std::uint8_t>((five << 3) | (five >> 2)); };
    rgba[0] = widen((v >> 10) & 31), rgba[1] = widen((v >> 5) & 31), rgba[2] = widen(v & 31), rgba[3] = 0xFF;
  } else {
    // Stored values run blue, green, red and, with four bytes, alpha.
    rgba[0] = p[2], rgba[1] = p[1], rgba[2] = p[0], rgba[3] = bytes == 4 ? p[3] : 0xFF;
  }
}

struct TgaHeader {
  int idLength = 0, mapType = 0, imageType = 0;
  int mapFirst = 0, mapLength = 0, mapBits = 0;
  int width = 0, height = 0, bits = 0, descriptor = 0;
};

// The values must stay in the order in which `TgaHeader` declares its fields. Bytes 8 to 11 are
// not kept.
TgaHeader headerOf(const std::uint8_t* h) {
  return {h[0], h[1], h[2], le16(h + 3), le16(h + 5), h[7], le16(h + 12), le16(h + 14), h[16], h[17]};
}

}  // namespace

bool readTgaFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  std::vector<std::uint8_t> file;
  if (!readFileBytes(path, file, error)) return false;
  if (file.size() < kHeader) return fail(error, "the file is cut short");
  const TgaHeader h = headerOf(file.data());
  const int kind = h.imageType & 7;
  const bool rle = (h.imageType & 8) != 0;
  // Bit 8 marks run-length coding, so type 10 is true colour (2) with runs. The upper limit is
  // needed because the mask drops higher bits: 17 would otherwise pass as kind 1.
  if ((kind != 1 && kind != 2 && kind != 3) || h.imageType > 11) return fail(error, "not a TGA image");
  if (h.width <= 0 || h.height <= 0 || h.width > kLargestReadSide || h.height > kLargestReadSide) {
    return fail(error, "the image's size is out of range");
  }
  const bool mapped = kind == 1;
  if ((mapped && (h.bits != 8 || h.mapType != 1)) || (kind == 3 && h.bits != 8) ||
      (kind == 2 && h.bits != 15 && h.bits != 16 && h.bits != 24 && h.bits != 32)) {
    return fail(error, "the TGA image's depth is not read");
  }
  const int mapEntry = (h.mapBits + 7) / 8;
  const std::size_t mapAt = kHeader + std::size_t(h.idLength);
  // A true-colour or grey file may carry a map as well; its bytes are counted so that the pixels
  // are looked for after it.
  const std::size_t mapBytes = h.mapType == 1 ? std::size_t(h.mapLength) * std::size_t(mapEntry) : 0;
  if (mapAt + mapBytes > file.size()) return fail(error, "the file is cut short");
  if (mapped && mapEntry != 2 && mapEntry != 3 && mapEntry != 4)
    return fail(error, "the TGA colour map is not read");

  const int valueBytes = (h.bits + 7) / 8;
  const std::size_t count = std::size_t(h.width) * std::size_t(h.height);
  std::vector<std::uint8_t> stored(count * 4, 0);
  const auto decode = [&](const std::uint8_t* value, std::uint8_t* out) {
    if (!mapped) return colourOf(value, valueBytes, kind == 3, out);
    // The map may start at an index other than 0: with `mapFirst` 10, a stored 12 selects entry 2.
    // An index outside the map is shown as a grey of its own value instead of failing the picture.
    const int index = value[0] - h.mapFirst;
    if (index < 0 || index >= h.mapLength) return colourOf(value, 1, true, out);
    colourOf(file.data() + mapAt + std::size_t(index) * std::size_t(mapEntry), mapEntry, false, out);
  };
  std::size_t at = mapAt + mapBytes;
  // Counts pixels over the whole picture, so a packet may continue into the next row. Without
  // run-length coding, each pass takes one value.
  for (std::size_t pixel = 0; pixel < count;) {
    std::size_t run = 1;
    bool repeat = false;
    if (rle) {
      if (at >= file.size()) return fail(error, "the file is cut short");
      repeat = (file[at] & 0x80) != 0;
      // The low seven bits hold the count less one: 0x83 repeats one value four times, while 0x03
      // is followed by four values.
      run = std::size_t(file[at] & 0x7F) + 1;
      ++at;
    }
    // Cuts a last packet that is too long to the pixels left, which keeps the writes inside
    // `stored`. It must come before `need` is worked out.
    run = std::min(run, count - pixel);
    const std::size_t need = repeat ? std::size_t(valueBytes) : run * std::size_t(valueBytes);
    if (at + need > file.size()) return fail(error, "the file is cut short");
    for (std::size_t i = 0; i < run; ++i, ++pixel) {
      decode(file.data() + at + (repeat ? 0 : i * std::size_t(valueBytes)), stored.data() + pixel * 4);
    }
    at += need;
  }

  DecodedImage read;
  read.width = h.width;
  read.height = h.height;
  read.bitsPerPixel = h.bits;
  read.hasPalette = mapped;
  read.grayscale = kind == 3;
  // Judged by the depth of the pixels or map entries; the alpha count in the descriptor is not
  // consulted.
  read.hasAlpha = h.bits == 32 || (mapped && mapEntry == 4);
  read.rgba.resize(count * 4);
  const bool fromTop = (h.descriptor & 0x20) != 0;
  const bool fromRight = (h.descriptor & 0x10) != 0;
  for (int y = 0; y < h.height; ++y) {
    // With the top-origin bit clear, the stored rows run upwards: in a picture 4 rows high, output
    // row 0 comes from stored row 3.
    const int storedRow = fromTop ? y : h.height - 1 - y;
    for (int x = 0; x < h.width; ++x) {
      const int storedColumn = fromRight ? h.width - 1 - x : x;
      const std::uint8_t* from =
          stored.data() + (std::size_t(storedRow) * std::size_t(h.width) + storedColumn) * 4;
      std::copy(from, from + 4, read.rgba.data() + (std::size_t(y) * std::size_t(h.width) + x) * 4);
    }
  }
  // Assigned last, so a failed read leaves the image as reset at the start.
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
