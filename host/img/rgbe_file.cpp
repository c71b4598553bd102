/*
 * Converts float RGB pictures to and from Radiance bytes, in memory or through a file. Writing
 * turns a pixel into three mantissas and a shared exponent, then stores the row flat or as four
 * run-length coded channels. Reading mirrors this: one `ByteReader` position moves through the
 * header, the size line and the rows, so these must be read in that order. A picture is decoded
 * into a local image and handed over only when its last row is complete.
 */
#include "host/img/rgbe_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

using Rgbe = std::array<std::uint8_t, 4>;

constexpr int kShortestRunLengthRow = 8;
// The row marker keeps the top bit of its width clear, which leaves 15 bits.
constexpr int kLongestRunLengthRow = 32767;
// A run is stored as 128 + count in one byte, so 127 gives the highest code, 255.
constexpr int kLongestRun = 127;

// The scale comes to 2^(8 - exponent), which puts the largest channel between 128 and 255 before
// the fraction is cut. For (1, 0.5, 0.25) `frexp` gives 0.5 and exponent 1, so the scale is 128
// and the bytes are 128, 64, 32, 129.
Rgbe toRgbe(const float* rgb) {
  const auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  const float r = clean(rgb[0]), g = clean(rgb[1]), b = clean(rgb[2]);
  const float largest = std::max({r, g, b});
  // Keeps the division below away from zero. Exponent byte 0 is the mark for black that `fromRgbe`
  // looks for.
  if (largest < 1e-32f) return {0, 0, 0, 0};
  int exponent = 0;
  const float scale = std::frexp(largest, &exponent) * 256.0f / largest;
  // The largest floats have exponent 128, and 128 + 128 would wrap to 0 and read back as black, so
  // they become the brightest code.
  if (exponent > 127) return {255, 255, 255, 255};
  return {std::uint8_t(r * scale), std::uint8_t(g * scale), std::uint8_t(b * scale),
          std::uint8_t(exponent + 128)};
}

void fromRgbe(const Rgbe& rgbe, float* rgb) {
  // Black must be caught first, because the half step added below would turn it into a small
  // positive value. A zero mantissa in a pixel that is not black does get that half step: with
  // exponent byte 129 it reads as 0.5 / 128.
  if (rgbe[3] == 0) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    return;
  }
  // The mantissa's middle: a value read back lies within half a step of the one written.
  const float scale = std::ldexp(1.0f, int(rgbe[3]) - (128 + 8));
  for (int c = 0; c < 3; ++c) rgb[c] = (float(rgbe[c]) + 0.5f) * scale;
}

// One channel of a row: runs of a repeated byte (128 + count) and literal stretches (count).
void encodeChannel(const std::vector<std::uint8_t>& channel, std::string& out) {
  size_t i = 0;
  while (i < channel.size()) {
    size_t run = 1;
    while (i + run < channel.size() && run < kLongestRun && channel[i + run] == channel[i]) ++run;
    // A run costs two bytes, so repeats of one or two stay in the literal stretch. The bytes 5 5 5
    // 5 7 8 become 132 5 2 7 8.
    if (run >= 3) {
      out.push_back(char(128 + run));
      out.push_back(char(channel[i]));
      i += run;
      continue;
    }
    size_t literal = 0;
    while (i + literal < channel.size() && literal < kLongestRun) {
      const size_t at = i + literal;
      // Stops where three equal bytes begin, so that the next pass codes them as a run. This
      // cannot happen at the first byte, since `run` was below 3 there; a stretch therefore holds
      // at least one byte and the outer loop moves on.
      if (at + 2 < channel.size() && channel[at] == channel[at + 1] && channel[at] == channel[at + 2]) break;
      ++literal;
    }
    out.push_back(char(literal));
    out.append(reinterpret_cast<const char*>(channel.data() + i), literal);
    i += literal;
  }
}

void encodeRow(const HdrImage& image, int y, std::string& out) {
  std::vector<Rgbe> row(size_t(image.width));
  for (int x = 0; x < image.width; ++x) row[size_t(x)] = toRgbe(image.pixel(x, y));
  if (image.width < kShortestRunLengthRow || image.width > kLongestRunLengthRow) {
    for (const Rgbe& p : row) out.append(reinterpret_cast<const char*>(p.data()), 4);
    return;
  }
  out.push_back(2);
  out.push_back(2);
  // The width follows the two marker bytes with its high byte first: 1000 is stored as 3, 232.
  // `readRow` compares it with the size line.
  out.push_back(char(image.width >> 8));
  out.push_back(char(image.width & 0xFF));
  std::vector<std::uint8_t> channel(row.size());
  // The channels follow one another for the whole row: reds, greens, blues, then exponents.
  for (size_t c = 0; c < 4; ++c) {
    for (size_t x = 0; x < row.size(); ++x) channel[x] = row[x][c];
    encodeChannel(channel, out);
  }
}

// Holds a reference, so the string must outlive the reader and the pointers that `take` hands out.
// `at_` never passes the end, which keeps the subtraction in `take` from wrapping.
class ByteReader {
 public:
  explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
  bool line(std::string& text) {
    if (at_ >= bytes_.size()) return false;
    const size_t end = bytes_.find('\n', at_);
    // A last line without a newline does not count as a line, and the position stays where it was.
    if (end == std::string::npos) return false;
    text = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    return true;
  }
  bool take(size_t count, const std::uint8_t*& data) {
    if (bytes_.size() - at_ < count) return false;
    data = reinterpret_cast<const std::uint8_t*>(bytes_.data() + at_);
    at_ += count;
    return true;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

bool readHeader(ByteReader& reader, int& width, int& height, std::string& error) {
  std::string text;
  // The carriage return of a CRLF ending stays in the text, so such a file fails this comparison.
  if (!reader.line(text) || (text != "#?RADIANCE" && text != "#?RGBE")) {
    error = "not a Radiance RGBE picture";
    return false;
  }
  bool rgbe = false;
  // Header lines other than FORMAT are skipped up to the blank line. If the bytes run out first,
  // the loop ends as well and the missing size line is reported below.
  while (reader.line(text) && !text.empty()) {
    if (text.rfind("FORMAT=", 0) == 0) {
      if (text != "FORMAT=32-bit_rle_rgbe") {
        error = "its pixel format is not 32-bit_rle_rgbe";
        return false;
      }
      rgbe = true;
    }
  }
  if (!rgbe) {
    error = "its header names no pixel format";
    return false;
  }
  if (!reader.line(text)) {
    error = "it has no size line";
    return false;
  }
  std::istringstream size(text);
  std::string y, x;
  long h = 0, w = 0;
  if (!(size >> y >> h >> x >> w) || y != "-Y" || x != "+X") {
    error = "its size line is not \"-Y height +X width\"";
    return false;
  }
  // Bounds the values before they are narrowed to `int` and before `decodeRgbe` allocates pixels
  // from them.
  if (w <= 0 || h <= 0 || w > kLargestReadSide || h > kLargestReadSide) {
    error = "its size is not from 1 to " + std::to_string(kLargestReadSide) + " pixels a side";
    return false;
  }
  width = int(w);
  height = int(h);
  return true;
}

bool readRunLengthChannel(ByteReader& reader, std::vector<Rgbe>& row, size_t c) {
  size_t x = 0;
  while (x < row.size()) {
    const std::uint8_t* code = nullptr;
    if (!reader.take(1, code)) return false;
    // Codes 129 to 255 repeat the next byte 1 to 127 times; codes 1 to 128 announce that many
    // literal bytes. The reader thus takes a literal of 128, one longer than `encodeChannel`
    // writes.
    if (*code > 128) {
      const size_t run = *code - 128u;
      const std::uint8_t* value = nullptr;
      // A run may not cross the end of the row; this check comes before the writes into `row`.
      if (run > row.size() - x || !reader.take(1, value)) return false;
      for (size_t i = 0; i < run; ++i) row[x++][c] = *value;
    } else {
      const size_t literal = *code;
      const std::uint8_t* values = nullptr;
      if (literal == 0 || literal > row.size() - x || !reader.take(literal, values)) return false;
      for (size_t i = 0; i < literal; ++i) row[x++][c] = values[i];
    }
  }
  return true;
}

bool readRow(ByteReader& reader, int width, std::vector<Rgbe>& row) {
  const std::uint8_t* first = nullptr;
  if (!reader.take(4, first)) return false;
  // A flat pixel made by `toRgbe` is black or has a mantissa of at least 128, so 2, 2 and a third
  // byte below 128 cannot be mistaken for one.
  const bool runLength = width >= kShortestRunLengthRow && width <= kLongestRunLengthRow && first[0] == 2 &&
                         first[1] == 2 && (first[2] & 0x80) == 0;
  if (!runLength) {
    // The four bytes tested for the marker are already consumed, so in a flat row they have to
    // serve as its first pixel.
    row[0] = {first[0], first[1], first[2], first[3]};
    for (size_t x = 1; x < row.size(); ++x) {
      const std::uint8_t* p = nullptr;
      if (!reader.take(4, p)) return false;
      row[x] = {p[0], p[1], p[2], p[3]};
    }
    return true;
  }
  if ((int(first[2]) << 8 | int(first[3])) != width) return false;
  for (size_t c = 0; c < 4; ++c) {
    if (!readRunLengthChannel(reader, row, c)) return false;
  }
  return true;
}

}  // namespace

// Expects `rgb` to hold width * height * 3 floats; `writeRgbeFile` checks this before it calls.
std::string encodeRgbe(const HdrImage& image) {
  std::string out = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(image.height) + " +X " +
                    std::to_string(image.width) + "\n";
  for (int y = 0; y < image.height; ++y) encodeRow(image, y, out);
  return out;
}

bool decodeRgbe(const std::string& bytes, HdrImage& image, std::string& error) {
  image = {};
  ByteReader reader(bytes);
  int width = 0, height = 0;
  if (!readHeader(reader, width, height, error)) return false;
  HdrImage decoded;
  decoded.width = width;
  decoded.height = height;
  decoded.rgb.resize(size_t(width) * size_t(height) * 3);
  // One buffer serves all rows, since a successful `readRow` overwrites each of its pixels.
  std::vector<Rgbe> row(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    if (!readRow(reader, width, row)) {
      error = "its pixels end early or break their rows at row " + std::to_string(y + 1);
      return false;
    }
    for (int x = 0; x < width; ++x) fromRgbe(row[size_t(x)], decoded.pixel(x, y));
  }
  image = std::move(decoded);
  return true;
}

bool readRgbeFile(const std::filesystem::path& path, HdrImage& image, std::string& error) {
  image = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  // A picture of the largest size with no run-length gain, and its header.
  constexpr std::uintmax_t kLargestFile = std::uintmax_t(kLargestReadSide) * kLargestReadSide * 4 + 65536;
  std::error_code ec;
  // On failure `file_size` returns the largest value of its type, so a file whose size cannot be
  // learned is refused here too.
  if (std::filesystem::file_size(path, ec) > kLargestFile) {
    error = "is too large for a picture";
    return false;
  }
  std::ostringstream bytes;
  // An empty file yields an empty string, which `readHeader` then rejects.
  bytes << in.rdbuf();
  return decodeRgbe(bytes.str(), image, error);
}

bool writeRgbeFile(const std::filesystem::path& path, const HdrImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != size_t(image.width) * image.height * 3) {
    error = "the picture has no pixels";
    return false;
  }
  const std::string bytes = encodeRgbe(image);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush brings out write errors still held in the buffer; success is returned only after
    // it.
    if (out && out.write(bytes.data(), std::streamsize(bytes.size())) && out.flush()) return true;
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  error = "cannot be written";
  return false;
}

}  // namespace Korb::Img
