/*
 * Converts one row of pixels at a time between the layouts a DataModel describes and plain BGRA,
 * RGB, BGR, RGBA or 8-bit grey. Most conversions hand a small lambda to forEachPixel, which
 * decodes the source layout and passes each pixel on as red, green, blue and alpha. Layouts that
 * need no decoding, or that have a quicker routine, branch off before that. Callers supply both
 * buffers, which must not overlap, and no state is kept between calls.
 */
#include "host/img/pixel_rows.h"

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstring>

namespace Rivo::PixelRows {

namespace {

// Calls pixel(x, red, green, blue, alpha) for every pixel of a row in any known layout.
template <typename Pixel>
void forEachPixel(const DataModel& model, const std::uint8_t* s, int width, Pixel pixel) {
  // The layout is chosen outside the loops, so the callback can be inlined into a separate tight
  // loop for each case. A kind not listed here makes no callback and leaves the destination row as
  // it was.
  switch (model.kind()) {
    case DataModel::kGray:
      if (model.bitsPerPixel() == 1) {
        for (int x = 0; x < width; ++x) {
          // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 and shifts it
          // right by 5.
          const std::uint8_t v = ((s[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
          pixel(x, v, v, v, 255);
        }
      } else {
        for (int x = 0; x < width; ++x) {
          pixel(x, s[x], s[x], s[x], 255);
        }
      }
      return;
    case DataModel::kPalette: {
      const Palette& palette = *model.palette();
      for (int x = 0; x < width; ++x) {
        const Rgb& c = palette[s[x]];
        pixel(x, c.red, c.green, c.blue, 255);
      }
      return;
    }
    case DataModel::kRgb:
      if (model.bitsPerPixel() == 16) {
        for (int x = 0; x < width; ++x) {
          // Sixteen-bit pixels are stored low byte first, with red in bits 10 to 14, green in 5 to
          // 9 and blue in 0 to 4; bit 15 is ignored.
          const unsigned w = s[2 * x] | (static_cast<unsigned>(s[2 * x + 1]) << 8);
          pixel(x, widen5((w >> 10) & 31), widen5((w >> 5) & 31), widen5(w & 31), 255);
        }
      } else if (model.bitsPerPixel() == 24) {
        for (int x = 0; x < width; ++x) {
          pixel(x, s[3 * x + 2], s[3 * x + 1], s[3 * x], 255);
        }
      } else {
        for (int x = 0; x < width; ++x) {
          pixel(x, s[4 * x + 2], s[4 * x + 1], s[4 * x], s[4 * x + 3]);
        }
      }
      return;
  }
}

// For each byte of eight bitonal pixels, their eight grey bytes (most significant bit first).
constexpr std::array<std::array<std::uint8_t, 8>, 256> makeBitonalBytes() {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned k = 0; k < 8; ++k) {
      // Index 0xA0 yields 255, 0, 255 and then five zeros.
      table[bits][k] = ((bits >> (7 - k)) & 1) ? 255 : 0;
    }
  }
  return table;
}

constexpr auto kBitonalBytes = makeBitonalBytes();

void bitonalToGray(const std::uint8_t* source, int width, std::uint8_t* gray) {
  const int whole = width / 8;
  for (int i = 0; i < whole; ++i) {
    std::memcpy(gray + 8 * i, kBitonalBytes[source[i]].data(), 8);
  }
  // A row of 10 pixels copies one full entry and then 2 bytes of the next, so gray needs room for
  // width bytes only. When width is a multiple of 8, no further source byte is read.
  if (const int rest = width - 8 * whole; rest > 0) {
    std::memcpy(gray + 8 * whole, kBitonalBytes[source[whole]].data(), static_cast<std::size_t>(rest));
  }
}

bool isBgra(const DataModel& model) {
  return model.kind() == DataModel::kRgb && model.bitsPerPixel() == 32;
}

}  // namespace

void toBgra(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* d) {
  // The row is already in the target layout, so its stored alpha bytes pass through unchanged.
  if (isBgra(model)) {
    std::memcpy(d, source, static_cast<std::size_t>(width) * 4);
    return;
  }
  forEachPixel(model, source, width,
               [d](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
                 d[4 * x] = b;
                 d[4 * x + 1] = g;
                 d[4 * x + 2] = r;
                 d[4 * x + 3] = a;
               });
}

void toRgb(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* d) {
  forEachPixel(model, source, width,
               [d](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t) {
                 d[3 * x] = r;
                 d[3 * x + 1] = g;
                 d[3 * x + 2] = b;
               });
}

void toBgr(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* d) {
  if (isBgra(model)) {
    bgraToBgr(source, width, d);
    return;
  }
  forEachPixel(model, source, width,
               [d](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t) {
                 d[3 * x] = b;
                 d[3 * x + 1] = g;
                 d[3 * x + 2] = r;
               });
}

void toRgba(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* d) {
  forEachPixel(model, source, width,
               [d](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
                 d[4 * x] = r;
                 d[4 * x + 1] = g;
                 d[4 * x + 2] = b;
                 d[4 * x + 3] = a;
               });
}

void toGray(const DataModel& model, const std::uint8_t* source, int width, std::uint8_t* gray) {
  if (model.kind() == DataModel::kGray && model.bitsPerPixel() == 8) {
    std::memcpy(gray, source, static_cast<std::size_t>(width));
    return;
  }
  if (isBgra(model)) {
    bgraToGray(source, width, gray);
    return;
  }
  // Eight-bit grey has returned above, so what remains of this kind is taken to be one bit per
  // pixel.
  if (model.kind() == DataModel::kGray) {
    bitonalToGray(source, width, gray);
    return;
  }
  forEachPixel(model, source, width,
               [gray](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t) {
                 gray[x] = luminance(r, g, b);
               });
}

void bgraToGray(const std::uint8_t* s, int width, std::uint8_t* gray) {
  for (int x = 0; x < width; ++x) {
    // The weights in luminance add up to 256, so a pixel with three equal channels v gives (256 *
    // v + 128) >> 8 = v. Alpha plays no part.
    gray[x] = luminance(s[4 * x + 2], s[4 * x + 1], s[4 * x]);
  }
}

void bgraToRgb16(const std::uint8_t* s, int width, std::uint8_t* d) {
  using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
  using Words4 = std::uint16_t __attribute__((vector_size(8)));
  int x = 0;
  // Four pixels a step, each in a lane, packed to four words (the lanes' byte order is the rows').
  for (; std::endian::native == std::endian::little && x + 4 <= width; x += 4) {
    Pixels4 p;
    std::memcpy(&p, s + 4 * x, sizeof p);
    // Read as a little-endian number, a pixel has blue in bits 0 to 7, green in 8 to 15 and red in
    // 16 to 23, so shifts by 3, 11 and 19 bring down the top five bits of each. Blue 255, green
    // 128 and red 8 become 31, 16 and 1, giving 0x061F.
    const Pixels4 w = (((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31);
    // Each lane is at most 0x7FFF, so narrowing it to 16 bits loses nothing.
    const Words4 words = __builtin_convertvector(w, Words4);
    std::memcpy(d + 2 * x, &words, sizeof words);
  }
  // Takes the last 0 to 3 pixels, or the whole row on a big-endian host. Writing the low byte
  // first by hand gives the same bytes as the vector loop.
  for (; x < width; ++x) {
    const unsigned w = ((s[4 * x + 2] >> 3u) << 10) | ((s[4 * x + 1] >> 3u) << 5) | (s[4 * x] >> 3u);
    d[2 * x] = static_cast<std::uint8_t>(w & 0xFF);
    d[2 * x + 1] = static_cast<std::uint8_t>(w >> 8);
  }
}

namespace {

void bgraToBgrScalar(const std::uint8_t* s, int width, std::uint8_t* d) {
  for (int x = 0; x < width; ++x) {
    d[3 * x] = s[4 * x];
    d[3 * x + 1] = s[4 * x + 1];
    d[3 * x + 2] = s[4 * x + 2];
  }
}

// Four pixels at a time with a byte shuffle; each store writes 16 bytes of which the next store
// overwrites the last 4, so the final pixels go the scalar way.
[[gnu::target("ssse3")]] void bgraToBgrShuffled(const std::uint8_t* s, int width, std::uint8_t* d) {
  // Picks the three colour bytes of each pixel and skips its alpha; an index of -1 puts a zero in
  // that place.
  const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  // A store covers 16 bytes from 3 * x, so it stays inside the row only while at least six pixels
  // (18 bytes) are left. With width 6, one step writes bytes 0 to 15 and the scalar loop then
  // rewrites from byte 12 for the last two pixels.
  for (; x + 6 <= width; x += 4) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * x), _mm_shuffle_epi8(pixels, order));
  }
  bgraToBgrScalar(s + 4 * x, width - x, d + 3 * x);
}

// Found out once, during static initialisation. The shuffled routine is compiled for SSSE3 and may
// run only where this is true.
const bool hasSsse3 = __builtin_cpu_supports("ssse3");

}  // namespace

void bgraToBgr(const std::uint8_t* s, int width, std::uint8_t* d) {
  if (hasSsse3) {
    bgraToBgrShuffled(s, width, d);
  } else {
    bgraToBgrScalar(s, width, d);
  }
}

}  // namespace Rivo::PixelRows
