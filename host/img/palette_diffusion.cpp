#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/img/band_row_source.h"
#include "host/img/error_diffusion.h"
#include "host/img/pixel_rows.h"
#include "hostapi/img/rivo_filters.h"

namespace RivoFilters {

namespace {

// The nearest palette entry of a colour, looked up in a cube of 64 levels per channel whose
// cells are filled on first use. A cell is searched only among the entries that can be nearest
// anywhere in its block of 8 x 8 x 8 cells, so that only the colours an image has cost a search,
// and those cost little.
class NearestEntry {
 public:
  explicit NearestEntry(const Rivo::Palette& palette)
      : palette_(palette), cells_(64 * 64 * 64), known_(64 * 64 * 64 / 64) {}

  std::uint8_t operator()(int red, int green, int blue) {
    const std::size_t cell = (static_cast<std::size_t>(red >> 2) << 12) |
                             (static_cast<std::size_t>(green >> 2) << 6) |
                             static_cast<std::size_t>(blue >> 2);
    const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
    if (__builtin_expect((known_[cell >> 6] & bit) == 0, 0)) {
      fill(cell, red, green, blue);
    }
    return cells_[cell];
  }

 private:
  static constexpr int kBlockShift = 5;  // blocks of 32 levels per channel
  static constexpr int kBlocks = 256 >> kBlockShift;

  static int squared(int v) { return v * v; }

  // Kept out of line so that the diffusion loop keeps its registers.
  [[gnu::noinline, gnu::cold]] void fill(std::size_t cell, int red, int green, int blue) {
    cells_[cell] = static_cast<std::uint8_t>(search((red & ~3) + 2, (green & ~3) + 2, (blue & ~3) + 2));
    known_[cell >> 6] |= std::uint64_t{1} << (cell & 63);
  }

  std::uint16_t search(int red, int green, int blue) {
    const std::vector<std::uint8_t>& candidates = candidatesOf(
        (red >> kBlockShift) * kBlocks * kBlocks + (green >> kBlockShift) * kBlocks + (blue >> kBlockShift));
    std::uint16_t best = candidates.front();
    int bestDistance = 1 << 30;
    for (const std::uint8_t i : candidates) {
      const Rivo::Rgb& c = palette_[i];
      const int distance = squared(c.red - red) + squared(c.green - green) + squared(c.blue - blue);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    return best;
  }

  // The entries whose nearest distance to the block is no more than the smallest farthest
  // distance of any entry: no other entry can be nearest to a point of the block.
  const std::vector<std::uint8_t>& candidatesOf(int block) {
    std::vector<std::uint8_t>& list = candidates_[static_cast<std::size_t>(block)];
    if (!list.empty()) {
      return list;
    }
    const int low[3] = {(block / (kBlocks * kBlocks)) << kBlockShift,
                        ((block / kBlocks) % kBlocks) << kBlockShift, (block % kBlocks) << kBlockShift};
    const auto distances = [&](const Rivo::Rgb& c, int& nearest, int& farthest) {
      const int value[3] = {c.red, c.green, c.blue};
      nearest = farthest = 0;
      for (int k = 0; k < 3; ++k) {
        const int high = low[k] + (1 << kBlockShift) - 1;
        nearest += value[k] < low[k] ? squared(low[k] - value[k])
                   : value[k] > high ? squared(value[k] - high)
                                     : 0;
        farthest += std::max(squared(value[k] - low[k]), squared(value[k] - high));
      }
    };
    int bound = 1 << 30;
    for (const Rivo::Rgb& c : palette_) {
      int nearest = 0, farthest = 0;
      distances(c, nearest, farthest);
      bound = std::min(bound, farthest);
    }
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      int nearest = 0, farthest = 0;
      distances(palette_[i], nearest, farthest);
      if (nearest <= bound) {
        list.push_back(static_cast<std::uint8_t>(i));
      }
    }
    return list;
  }

  const Rivo::Palette& palette_;
  std::vector<std::uint8_t> cells_;
  std::vector<std::uint64_t> known_;  // one bit per cell: searched already
  std::array<std::vector<std::uint8_t>, kBlocks * kBlocks * kBlocks> candidates_;
};

// Blue, green, red and a spare lane of one pixel: the three channels are diffused side by side.
// Errors in sixteenths stay within +-4080, so 16-bit lanes hold every sum.
using Channels = std::int16_t __attribute__((vector_size(8)));

// Each pixel waits on the error of the one before it, so a row alone leaves the processor idle
// most of the time; a band of rows is diffused side by side instead, each row two pixels behind
// the one above it, where that row has completed the errors it hands down.
constexpr int kBandRows = 3;
constexpr int kLag = 2;

class PaletteRows final : public BandRowSource {
 public:
  PaletteRows(RowSourcePtr rows, const Rivo::Palette& palette)
      : BandRowSource(std::move(rows), Rivo::DataModel::palette8(palette), kBandRows),
        nearest_(*dataModel().palette()),
        bgra_(static_cast<std::size_t>(width()) * 4 * kBandRows),
        errors_() {
    for (auto& row : errors_) {
      row.resize(static_cast<std::size_t>(width()) + 2);
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
      entries_[i] = Channels{palette[i].blue, palette[i].green, palette[i].red, 0};
    }
  }

 private:
  // One row on its way: its pixels, its indices, the errors it takes from above (by pixel) and
  // hands below (by pixel + 1), and the carry along the row.
  struct RowWalk {
    const std::uint8_t* bgra;
    std::uint8_t* out;
    const Channels* above;
    Channels* below;
    DiffusionCarry<Channels> carry;
  };

  inline void step(RowWalk& row, int x) {
    constexpr Channels kBlack{0, 0, 0, 0};
    constexpr Channels kWhite{255, 255, 255, 0};
    std::uint32_t pixel;
    std::memcpy(&pixel, row.bgra + 4 * x, 4);
    const Channels source{std::int16_t(pixel & 0xFF), std::int16_t((pixel >> 8) & 0xFF),
                          std::int16_t((pixel >> 16) & 0xFF), 0};
    Channels value = source + ((row.above[x] + row.carry.right) >> 4);
    value = value < kBlack ? kBlack : value;
    value = value > kWhite ? kWhite : value;
    const std::uint8_t index = nearest_(value[2], value[1], value[0]);
    row.out[x] = index;
    row.carry.spread(value - entries_[index], row.below, x);
  }

  void convertBand(const std::uint8_t* in, std::uint8_t* out, int rows) override {
    const int w = width();
    const std::size_t inBytes = sourceModel().rowBytes(w);
    const bool asIs = sourceModel().sameLayout(Rivo::RgbModel(32));
    RowWalk walks[kBandRows];
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t* source = in + inBytes * static_cast<std::size_t>(r);
      std::uint8_t* bgra = bgra_.data() + static_cast<std::size_t>(w) * 4 * static_cast<std::size_t>(r);
      if (!asIs) {
        Rivo::PixelRows::toBgra(sourceModel(), source, w, bgra);
      }
      walks[r] = RowWalk{asIs ? source : bgra,
                         out + static_cast<std::size_t>(w) * static_cast<std::size_t>(r),
                         errors_[r].data() + 1,
                         errors_[r + 1].data(),
                         {}};
    }
    diffuseBand<kBandRows, kLag>(
        walks, rows, w, [this](RowWalk& row, int x) { step(row, x); },
        [](RowWalk& row, int width) { row.carry.finish(row.below, width); });
    std::swap(errors_[0], errors_[rows]);
  }

  NearestEntry nearest_;
  std::array<Channels, 256> entries_;
  std::vector<std::uint8_t> bgra_;
  // The errors above the band's first row, between its rows and below its last.
  std::array<std::vector<Channels>, kBandRows + 1> errors_;
};

}  // namespace

RowSourcePtr DiffuseRgbToPalette(RowSourcePtr rows, const Rivo::Palette& palette) {
  if (!rows || rows->dataModel().sameLayout(Rivo::DataModel::palette8(palette))) {
    return rows;
  }
  return std::make_unique<PaletteRows>(std::move(rows), palette);
}

}  // namespace RivoFilters
