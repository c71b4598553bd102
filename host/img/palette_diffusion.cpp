#include <algorithm>
#include <array>
#include <vector>

#include "host/img/error_diffusion.h"
#include "host/img/filter_row_source.h"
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

class PaletteRows final : public FilterRowSource {
 public:
  PaletteRows(RowSourcePtr rows, const Rivo::Palette& palette)
      : FilterRowSource(std::move(rows), Rivo::DataModel::palette8(palette)),
        nearest_(*dataModel().palette()),
        bgra_(static_cast<std::size_t>(width()) * 4),
        errors_{DiffusionRows(width()), DiffusionRows(width()), DiffusionRows(width())} {}

 private:
  void convert(const std::uint8_t* in, std::uint8_t* out) override {
    const int w = width();
    const std::uint8_t* bgra = in;
    if (!sourceModel().sameLayout(Rivo::RgbModel(32))) {
      Rivo::PixelRows::toBgra(sourceModel(), in, w, bgra_.data());
      bgra = bgra_.data();
    }
    const Rivo::Palette& palette = *dataModel().palette();
    const int* __restrict aboveRed = errors_[0].above();
    const int* __restrict aboveGreen = errors_[1].above();
    const int* __restrict aboveBlue = errors_[2].above();
    int* __restrict belowRed = errors_[0].below();
    int* __restrict belowGreen = errors_[1].below();
    int* __restrict belowBlue = errors_[2].below();
    DiffusionCarry red, green, blue;
    for (int x = 0; x < w; ++x) {
      const int r = std::clamp(bgra[4 * x + 2] + ((aboveRed[x] + red.right) >> 4), 0, 255);
      const int g = std::clamp(bgra[4 * x + 1] + ((aboveGreen[x] + green.right) >> 4), 0, 255);
      const int b = std::clamp(bgra[4 * x] + ((aboveBlue[x] + blue.right) >> 4), 0, 255);
      const std::uint8_t index = nearest_(r, g, b);
      out[x] = index;
      red.spread(r - palette[index].red, belowRed, x);
      green.spread(g - palette[index].green, belowGreen, x);
      blue.spread(b - palette[index].blue, belowBlue, x);
    }
    red.finish(belowRed, w);
    green.finish(belowGreen, w);
    blue.finish(belowBlue, w);
    for (auto& channel : errors_) {
      channel.nextRow();
    }
  }

  NearestEntry nearest_;
  std::vector<std::uint8_t> bgra_;
  DiffusionRows errors_[3];
};

}  // namespace

RowSourcePtr DiffuseRgbToPalette(RowSourcePtr rows, const Rivo::Palette& palette) {
  if (!rows || rows->dataModel().sameLayout(Rivo::DataModel::palette8(palette))) {
    return rows;
  }
  return std::make_unique<PaletteRows>(std::move(rows), palette);
}

}  // namespace RivoFilters
