#include <algorithm>

#include "host/img/error_diffusion.h"
#include "host/img/filter_row_source.h"
#include "hostapi/img/rivo_filters.h"

namespace RivoFilters {

namespace {

class BitonalRows final : public FilterRowSource {
 public:
  explicit BitonalRows(RowSourcePtr gray)
      : FilterRowSource(std::move(gray), Rivo::DataModel::bitonal()), errors_(width()) {}

 private:
  void convert(const std::uint8_t* __restrict gray, std::uint8_t* __restrict out) override {
    const int w = width();
    const int* __restrict above = errors_.above();
    int* __restrict below = errors_.below();
    DiffusionCarry<> carry;
    unsigned bits = 0;
    for (int x = 0; x < w; ++x) {
      const int value = gray[x] + ((above[x] + carry.right) >> 4);
      const int white = value >= 128 ? 1 : 0;
      bits = (bits << 1) | static_cast<unsigned>(white);
      if ((x & 7) == 7) {
        out[x >> 3] = static_cast<std::uint8_t>(bits);
        bits = 0;
      }
      carry.spread(value - (255 & -white), below, x);
    }
    if ((w & 7) != 0) {
      out[w >> 3] = static_cast<std::uint8_t>(bits << (8 - (w & 7)));
    }
    carry.finish(below, w);
    errors_.nextRow();
  }

  DiffusionRows<> errors_;
};

}  // namespace

RowSourcePtr DiffuseGrayToBitonal(RowSourcePtr rows) {
  if (!rows || rows->dataModel().sameLayout(Rivo::DataModel::bitonal())) {
    return rows;
  }
  return std::make_unique<BitonalRows>(ConvertToGray(std::move(rows)));
}

}  // namespace RivoFilters
