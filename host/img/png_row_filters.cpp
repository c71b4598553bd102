/*
 * Prepares image rows for PNG compression by writing a filter type byte followed by the filtered
 * bytes. In adaptive mode filter runs the five filters into scratch buffers, scores each with
 * magnitude and copies out the lowest. Those buffers are overwritten on each call, so one object
 * must not serve two threads at once.
 */
#include "host/img/png_row_filters.h"

#include <cstdlib>
#include <cstring>

namespace Rivo {

namespace {

// The values are the type bytes PNG defines and also index candidates_.
enum FilterType { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Ties go to left, then above, then aboveLeft, an order decoders rely on. Left 10, above 20 and
// aboveLeft 15 give an estimate of 15, so aboveLeft is returned.
inline std::uint8_t paeth(int left, int above, int aboveLeft) {
  const int estimate = left + above - aboveLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toAboveLeft = std::abs(estimate - aboveLeft);
  if (toLeft <= toAbove && toLeft <= toAboveLeft) {
    return static_cast<std::uint8_t>(left);
  }
  return static_cast<std::uint8_t>(toAbove <= toAboveLeft ? above : aboveLeft);
}

// The filtered row of one type; bytes of the first pixel have nothing to their left (0).
void applyFilter(int type, const std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
                 std::size_t bytes, std::size_t step, std::uint8_t* __restrict out) {
  // Capped so that a row shorter than one pixel is not overrun.
  const std::size_t lead = step < bytes ? step : bytes;
  switch (type) {
    case kNone:
      std::memcpy(out, row, bytes);
      return;
    case kSub:
      std::memcpy(out, row, lead);
      // Differences wrap modulo 256, which a decoder undoes by adding: 3 - 250 is stored as 9.
      for (std::size_t i = lead; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - row[i - step]);
      return;
    case kUp:
      for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      return;
    case kAverage:
      for (std::size_t i = 0; i < lead; ++i) out[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
      for (std::size_t i = lead; i < bytes; ++i) {
        // The sum is formed as an int, so 200 and 100 average to 150 without wrapping.
        out[i] = static_cast<std::uint8_t>(row[i] - ((row[i - step] + above[i]) >> 1));
      }
      return;
    default:
      // With left and aboveLeft both 0, the Paeth predictor comes down to the byte above.
      for (std::size_t i = 0; i < lead; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      for (std::size_t i = lead; i < bytes; ++i) {
        out[i] = static_cast<std::uint8_t>(row[i] - paeth(row[i - step], above[i], above[i - step]));
      }
      return;
  }
}

std::uint64_t magnitude(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Byte 255 counts as 1 and 128 as 128; the int leaves room to negate -128.
    const int value = static_cast<std::int8_t>(bytes[i]);
    sum += static_cast<std::uint64_t>(value < 0 ? -value : value);
  }
  return sum;
}

}  // namespace

// A pixel size of 0 is raised to 1, as a step of 0 would subtract each byte from itself. Scratch
// buffers are allocated only for adaptive use.
PngRowFilter::PngRowFilter(std::size_t rowBytes, std::size_t bytesPerPixel, bool adaptive)
    : rowBytes_(rowBytes),
      bytesPerPixel_(bytesPerPixel < 1 ? 1 : bytesPerPixel),
      adaptive_(adaptive),
      zeroRow_(rowBytes, 0) {
  if (adaptive_) {
    for (auto& candidate : candidates_) {
      candidate.resize(rowBytes);
    }
  }
}

void PngRowFilter::filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
  if (!adaptive_) {
    out[0] = kNone;
    std::memcpy(out + 1, row, rowBytes_);
    return;
  }
  const std::uint8_t* previous = above != nullptr ? above : zeroRow_.data();
  int best = kNone;
  std::uint64_t bestSum = UINT64_MAX;
  for (int type = kNone; type <= kPaeth; ++type) {
    applyFilter(type, row, previous, rowBytes_, bytesPerPixel_, candidates_[type].data());
    const std::uint64_t sum = magnitude(candidates_[type].data(), rowBytes_);
    // The strict comparison keeps the lowest type number on a tie, so an all-zero row under a zero
    // row stays unfiltered.
    if (sum < bestSum) {
      bestSum = sum;
      best = type;
    }
  }
  out[0] = static_cast<std::uint8_t>(best);
  std::memcpy(out + 1, candidates_[best].data(), rowBytes_);
}

}  // namespace Rivo
