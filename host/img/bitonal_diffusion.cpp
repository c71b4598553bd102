#include <algorithm>
#include <array>
#include <vector>

#include "host/img/band_row_source.h"
#include "host/img/error_diffusion.h"
#include "hostapi/img/rivo_filters.h"

namespace RivoFilters {

namespace {

// As for palette rows: a band of rows is diffused side by side, each row two pixels behind the
// one above it, so that the rows' carried errors are worked on at once.
constexpr int kBandRows = 4;
constexpr int kLag = 2;

class BitonalRows final : public BandRowSource {
 public:
  explicit BitonalRows(RowSourcePtr gray)
      : BandRowSource(std::move(gray), Rivo::DataModel::bitonal(), kBandRows) {
    for (auto& row : errors_) {
      row.resize(static_cast<std::size_t>(width()) + 2);
    }
  }

 private:
  struct RowWalk {
    const std::uint8_t* gray;
    std::uint8_t* out;
    const int* above;
    int* below;
    DiffusionCarry<> carry;
    unsigned bits = 0;
  };

  static inline void step(RowWalk& row, int x) {
    const int value = row.gray[x] + ((row.above[x] + row.carry.right) >> 4);
    const int white = value >= 128 ? 1 : 0;
    row.bits = (row.bits << 1) | static_cast<unsigned>(white);
    if ((x & 7) == 7) {
      row.out[x >> 3] = static_cast<std::uint8_t>(row.bits);
      row.bits = 0;
    }
    row.carry.spread(value - (255 & -white), row.below, x);
  }

  static void finish(RowWalk& row, int w) {
    if ((w & 7) != 0) {
      row.out[w >> 3] = static_cast<std::uint8_t>(row.bits << (8 - (w & 7)));
    }
    row.carry.finish(row.below, w);
  }

  template <int kRows>
  static void checkedStep(RowWalk* walks, int t, int w) {
    for (int r = 0; r < kRows; ++r) {
      const int x = t - kLag * r;
      if (x >= 0 && x < w) {
        step(walks[r], x);
      }
      if (x == w - 1) {
        finish(walks[r], w);
      }
    }
  }

  template <int kRows>
  static void diffuseBand(RowWalk* walks, int w) {
    constexpr int kStagger = kLag * (kRows - 1);
    int t = 0;
    for (; t < std::min(kStagger, w + kStagger); ++t) {
      checkedStep<kRows>(walks, t, w);
    }
    for (; t < w - 1; ++t) {
#pragma GCC unroll 4
      for (int r = 0; r < kRows; ++r) {
        step(walks[r], t - kLag * r);
      }
    }
    for (; t < w + kStagger; ++t) {
      checkedStep<kRows>(walks, t, w);
    }
  }

  // A band of the given number of rows, fewer than kBandRows at the image's end.
  template <int kRows = kBandRows>
  static void diffuseRows(RowWalk* walks, int rows, int w) {
    if constexpr (kRows > 1) {
      if (rows < kRows) {
        diffuseRows<kRows - 1>(walks, rows, w);
        return;
      }
    }
    diffuseBand<kRows>(walks, w);
  }

  void convertBand(const std::uint8_t* in, std::uint8_t* out, int rows) override {
    const int w = width();
    const std::size_t outBytes = dataModel().rowBytes(w);
    RowWalk walks[kBandRows];
    for (int r = 0; r < rows; ++r) {
      walks[r] = RowWalk{in + static_cast<std::size_t>(w) * static_cast<std::size_t>(r),
                         out + outBytes * static_cast<std::size_t>(r),
                         errors_[r].data() + 1,
                         errors_[r + 1].data(),
                         {},
                         0};
    }
    diffuseRows(walks, rows, w);
    std::swap(errors_[0], errors_[rows]);
  }

  // The errors above the band's first row, between its rows and below its last.
  std::array<std::vector<int>, kBandRows + 1> errors_;
};

}  // namespace

RowSourcePtr DiffuseGrayToBitonal(RowSourcePtr rows) {
  if (!rows || rows->dataModel().sameLayout(Rivo::DataModel::bitonal())) {
    return rows;
  }
  return std::make_unique<BitonalRows>(ConvertToGray(std::move(rows)));
}

}  // namespace RivoFilters
