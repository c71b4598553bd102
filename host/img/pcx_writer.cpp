// ZSoft PCX version 5, run-length encoded: 8 bits with a 256-entry palette at the end of the file
// (grey rows with a grey palette, bitonal rows widened to grey), or RGB as three 8-bit planes.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "host/img/codec_factories.h"
#include "host/img/output_file.h"
#include "host/img/pixel_rows.h"

namespace Rivo {

namespace {

constexpr int kMaxDimension = 65535;
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr unsigned kResolution = 72;

// Whether none of eight bytes equals the one after it (the ninth byte included), so that all
// eight go out as single bytes.
bool noRunStarts(const std::uint8_t* data) {
  std::uint64_t here = 0;
  std::uint64_t next = 0;
  std::memcpy(&here, data, 8);
  std::memcpy(&next, data + 1, 8);
  constexpr std::uint64_t kLow = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t same = here ^ next;
  return ((same - kLow) & ~same & kHigh) == 0;
}

// A single byte: itself, or a run of one when it would read as a run count.
inline std::uint8_t* putSingle(std::uint8_t* out, std::uint8_t value) {
  *out = 0xC1;
  out += value >= 0xC0 ? 1 : 0;
  *out = value;
  return out + 1;
}

// How many of the eight bytes at data are equal to the first (1 to 8).
inline std::size_t leadingEqual(const std::uint8_t* data) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, data, 8);
  const std::uint64_t differ = bytes ^ (data[0] * 0x0101010101010101ull);
  return differ == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(differ) >> 3);
}

// Runs of up to 63 equal bytes; other bytes go out singly.
std::size_t encodeRunScalar(const std::uint8_t* __restrict data, std::size_t size,
                            std::uint8_t* __restrict out) {
  std::uint8_t* start = out;
  std::size_t i = 0;
  while (i < size) {
    if (i + 9 <= size && noRunStarts(data + i)) {
      for (int k = 0; k < 8; ++k) {
        out = putSingle(out, data[i + k]);
      }
      i += 8;
      continue;
    }
    const std::uint8_t value = data[i];
    std::size_t run = 1;
    if (i + 1 < size && data[i + 1] == value) {
      run = i + 8 <= size ? leadingEqual(data + i) : 2;
      if (run == 8 || i + 8 > size) {
        while (i + run < size && run < 63 && data[i + run] == value) {
          ++run;
        }
      }
    }
    // A count byte goes first for a run, and for a single byte that would read as a count.
    *out = static_cast<std::uint8_t>(0xC0 | run);
    out += (run > 1 || value >= 0xC0) ? 1 : 0;
    *out++ = value;
    i += run;
  }
  return static_cast<std::size_t>(out - start);
}

// For each set of the eight bytes that need a count byte before them (bit j for byte j), the order
// that picks from C1 b0 C1 b1 ... C1 b7 the count bytes wanted and every byte, and its length.
struct Expansions {
  std::array<std::array<std::uint8_t, 16>, 256> order{};
  std::array<std::uint8_t, 256> length{};
};

constexpr Expansions makeExpansions() {
  Expansions table;
  for (unsigned mask = 0; mask < 256; ++mask) {
    std::size_t at = 0;
    for (unsigned j = 0; j < 8; ++j) {
      if ((mask >> j) & 1) {
        table.order[mask][at++] = static_cast<std::uint8_t>(2 * j);
      }
      table.order[mask][at++] = static_cast<std::uint8_t>(2 * j + 1);
    }
    for (std::size_t k = at; k < 16; ++k) {
      table.order[mask][k] = 0x80;  // a zero byte, overwritten by what follows
    }
    table.length[mask] = static_cast<std::uint8_t>(at);
  }
  return table;
}

constexpr Expansions kExpansions = makeExpansions();

// The first `count` (at most 8) bytes of eight, each byte from 0xC0 up after a run of one. Stores 16
// bytes; those past the returned end are overwritten later.
[[gnu::target("ssse3")]] inline std::uint8_t* putSingles(__m128i pairs, unsigned high, unsigned count,
                                                         std::uint8_t* out) {
  const unsigned mask = high & ((1u << count) - 1);
  const __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kExpansions.order[mask].data()));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pairs, order));
  return out + kExpansions.length[mask] - (8 - count);
}

// Sixteen bytes at a time: those before the first run go out through a shuffle that puts the
// count bytes in, then the run is counted; the last bytes go the scalar way. Gives the same bytes
// as the scalar encoder. The output needs 16 bytes of room past the encoded size.
[[gnu::target("ssse3")]] std::size_t encodeRunShuffled(const std::uint8_t* __restrict data, std::size_t size,
                                                       std::uint8_t* __restrict out) {
  std::uint8_t* start = out;
  const __m128i countByte = _mm_set1_epi8(static_cast<char>(0xC1));
  const __m128i topBits = _mm_set1_epi8(static_cast<char>(0xC0));
  std::size_t i = 0;
  while (i + 17 <= size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
    const auto runStarts = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, next)));
    const auto high =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, topBits), topBits)));
    const unsigned singles = runStarts != 0 ? static_cast<unsigned>(__builtin_ctz(runStarts)) : 16;
    out = putSingles(_mm_unpacklo_epi8(countByte, bytes), high, std::min(singles, 8u), out);
    if (singles > 8) {
      out = putSingles(_mm_unpackhi_epi8(countByte, bytes), high >> 8, singles - 8, out);
    }
    i += singles;
    if (singles < 16) {
      // The equal neighbours from the run's first byte on, as far as the window shows them.
      const auto pairs = static_cast<unsigned>(__builtin_ctz(~(runStarts >> singles)));
      const std::uint8_t value = data[i];
      std::size_t run = pairs + 1;
      if (singles + pairs == 16) {
        while (run < 63 && i + run < size && data[i + run] == value) {
          ++run;
        }
      }
      *out++ = static_cast<std::uint8_t>(0xC0 | run);
      *out++ = value;
      i += run;
    }
  }
  out += encodeRunScalar(data + i, size - i, out);
  return static_cast<std::size_t>(out - start);
}

const bool hasSsse3 = __builtin_cpu_supports("ssse3");

std::size_t encodeRun(const std::uint8_t* data, std::size_t size, std::uint8_t* out) {
  return hasSsse3 ? encodeRunShuffled(data, size, out) : encodeRunScalar(data, size, out);
}

// Sixteen 32-bit pixels into sixteen bytes of each plane: a shuffle gathers each channel of four
// pixels into one word, and the words of four such groups are transposed.
[[gnu::target("ssse3")]] int splitBgraShuffled(const std::uint8_t* row, int width, std::uint8_t* red,
                                               std::uint8_t* green, std::uint8_t* blue) {
  const __m128i byChannel = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    __m128i group[4];
    for (int k = 0; k < 4; ++k) {
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * (x + 4 * k)));
      group[k] = _mm_shuffle_epi8(pixels, byChannel);
    }
    const __m128i blueGreenLow = _mm_unpacklo_epi32(group[0], group[1]);
    const __m128i blueGreenHigh = _mm_unpacklo_epi32(group[2], group[3]);
    const __m128i redLow = _mm_unpackhi_epi32(group[0], group[1]);
    const __m128i redHigh = _mm_unpackhi_epi32(group[2], group[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(blue + x), _mm_unpacklo_epi64(blueGreenLow, blueGreenHigh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(green + x), _mm_unpackhi_epi64(blueGreenLow, blueGreenHigh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(red + x), _mm_unpacklo_epi64(redLow, redHigh));
  }
  return x;
}

// For each channel of sixteen 24-bit pixels (48 bytes in three vectors), the shuffle of each vector
// that brings that channel's bytes into place, zero elsewhere.
using BgrShuffles = std::array<std::array<std::array<std::int8_t, 16>, 3>, 3>;

constexpr BgrShuffles makeBgrShuffles() {
  BgrShuffles table{};
  for (int channel = 0; channel < 3; ++channel) {
    for (int part = 0; part < 3; ++part) {
      for (int pixel = 0; pixel < 16; ++pixel) {
        const int at = 3 * pixel + channel;
        table[channel][part][pixel] = static_cast<std::int8_t>(at / 16 == part ? at % 16 : -1);
      }
    }
  }
  return table;
}

constexpr BgrShuffles kBgrShuffles = makeBgrShuffles();

[[gnu::target("ssse3")]] int splitBgrShuffled(const std::uint8_t* row, int width, std::uint8_t* red,
                                              std::uint8_t* green, std::uint8_t* blue) {
  std::uint8_t* const planes[3] = {blue, green, red};
  __m128i shuffles[3][3];
  for (int channel = 0; channel < 3; ++channel) {
    for (int part = 0; part < 3; ++part) {
      shuffles[channel][part] =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(kBgrShuffles[channel][part].data()));
    }
  }
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const std::uint8_t* source = row + 3 * x;
    const __m128i parts[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 32))};
    for (int channel = 0; channel < 3; ++channel) {
      const __m128i bytes = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(parts[0], shuffles[channel][0]),
                                                      _mm_shuffle_epi8(parts[1], shuffles[channel][1])),
                                         _mm_shuffle_epi8(parts[2], shuffles[channel][2]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(planes[channel] + x), bytes);
    }
  }
  return x;
}

// Eight 5-5-5 words at a time, each channel widened to 8 bits in 16-bit lanes and packed.
int splitRgb16Widened(const std::uint8_t* row, int width, std::uint8_t* red, std::uint8_t* green,
                      std::uint8_t* blue) {
  const __m128i five = _mm_set1_epi16(31);
  const auto widen = [](__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 3), _mm_srli_epi16(v, 2)); };
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 2 * x));
    const __m128i b = widen(_mm_and_si128(words, five));
    const __m128i g = widen(_mm_and_si128(_mm_srli_epi16(words, 5), five));
    const __m128i r = widen(_mm_and_si128(_mm_srli_epi16(words, 10), five));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(blue + x), _mm_packus_epi16(b, b));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(green + x), _mm_packus_epi16(g, g));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(red + x), _mm_packus_epi16(r, r));
  }
  return x;
}

// Red, green and blue planes of an RGB row, each bytesPerLine long.
void splitPlanes(const DataModel& model, const std::uint8_t* row, int width, std::uint8_t* planes,
                 std::size_t bytesPerLine) {
  std::uint8_t* red = planes;
  std::uint8_t* green = planes + bytesPerLine;
  std::uint8_t* blue = planes + 2 * bytesPerLine;
  if (model.bitsPerPixel() == 16) {
    for (int x = splitRgb16Widened(row, width, red, green, blue); x < width; ++x) {
      const unsigned word = row[2 * x] | (static_cast<unsigned>(row[2 * x + 1]) << 8);
      red[x] = PixelRows::widen5((word >> 10) & 31);
      green[x] = PixelRows::widen5((word >> 5) & 31);
      blue[x] = PixelRows::widen5(word & 31);
    }
    return;
  }
  const std::size_t step = model.bitsPerPixel() == 32 ? 4 : 3;
  const int done = !hasSsse3   ? 0
                   : step == 4 ? splitBgraShuffled(row, width, red, green, blue)
                               : splitBgrShuffled(row, width, red, green, blue);
  const std::uint8_t* source = row + step * static_cast<std::size_t>(done);
  for (int x = done; x < width; ++x, source += step) {
    blue[x] = source[0];
    green[x] = source[1];
    red[x] = source[2];
  }
}

std::array<std::uint8_t, 128> header(Size size, int planes, std::size_t bytesPerLine, bool gray) {
  std::array<std::uint8_t, 128> h{};
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 8;
  putLe16(&h[8], static_cast<unsigned>(size.width - 1));
  putLe16(&h[10], static_cast<unsigned>(size.height - 1));
  putLe16(&h[12], kResolution);
  putLe16(&h[14], kResolution);
  h[65] = static_cast<std::uint8_t>(planes);
  putLe16(&h[66], static_cast<unsigned>(bytesPerLine));
  putLe16(&h[68], gray ? 2 : 1);
  return h;
}

class PcxCodec final : public FormatCodec {
 public:
  int number() const override { return kCodecPcx; }
  std::wstring name() const override { return L"PCX"; }
  bool supports(const DataModel& model) const override { return model.isKnown(); }
  bool supportsSize(Size size) const override {
    return size.width <= kMaxDimension - 1 && size.height <= kMaxDimension;
  }
  std::vector<Property> properties() const override { return {}; }

  bool write(const FileSpecifier& file, RowSource& rows, const PropertySet&) const override {
    OutputFile out(file);
    if (!out.isOpen()) {
      return false;
    }
    const DataModel& model = rows.dataModel();
    const Size size = rows.size();
    const bool rgb = model.kind() == DataModel::kRgb;
    const int planes = rgb ? 3 : 1;
    const std::size_t width = static_cast<std::size_t>(size.width);
    const std::size_t bytesPerLine = (width + 1) & ~std::size_t{1};
    const auto head = header(size, planes, bytesPerLine, model.kind() == DataModel::kGray);
    if (!out.write(head.data(), head.size())) {
      return false;
    }
    std::vector<std::uint8_t> line(bytesPerLine * static_cast<std::size_t>(planes), 0);
    std::vector<std::uint8_t> encoded(line.size() * 2 + 16);
    for (int y = 0; y < size.height; ++y) {
      const std::uint8_t* row = rows.nextRow();
      if (row == nullptr) {
        return false;
      }
      if (rgb) {
        splitPlanes(model, row, size.width, line.data(), bytesPerLine);
      } else if (model.kind() == DataModel::kGray) {
        PixelRows::toGray(model, row, size.width, line.data());
      } else {
        std::copy(row, row + width, line.begin());
      }
      std::size_t used = 0;
      for (int plane = 0; plane < planes; ++plane) {
        used += encodeRun(line.data() + bytesPerLine * static_cast<std::size_t>(plane), bytesPerLine,
                          encoded.data() + used);
      }
      if (!out.write(encoded.data(), used)) {
        return false;
      }
    }
    if (!rgb) {
      std::vector<std::uint8_t> palette{kPaletteMarker};
      for (int i = 0; i < 256; ++i) {
        const Rgb entry = model.palette() ? (*model.palette())[static_cast<std::size_t>(i)]
                                          : Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                                static_cast<std::uint8_t>(i)};
        palette.insert(palette.end(), {entry.red, entry.green, entry.blue});
      }
      if (!out.write(palette.data(), palette.size())) {
        return false;
      }
    }
    return out.close();
  }
};

}  // namespace

std::unique_ptr<FormatCodec> makePcxCodec() {
  return std::make_unique<PcxCodec>();
}

}  // namespace Rivo
