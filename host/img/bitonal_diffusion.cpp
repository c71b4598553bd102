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
    diffuseBand<kBandRows, kLag>(
        walks, rows, w, [](RowWalk& row, int x) { step(row, x); },
        [](RowWalk& row, int width) { finish(row, width); });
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
