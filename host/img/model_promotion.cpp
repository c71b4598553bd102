/*
 * Turns rows of one pixel layout into RGB rows of another. PromoteDataModel hands the rows back
 * untouched when they already have the wanted layout; otherwise it wraps them in a source that
 * converts row by row, choosing the conversion by the output depth. Missing rows or an unknown
 * model give null.
 */
#include <vector>

#include "host/img/filter_row_source.h"
#include "host/img/pixel_rows.h"
#include "hostapi/img/rivo_filters.h"

namespace RivoFilters {

namespace {

class RgbRows final : public FilterRowSource {
 public:
  RgbRows(RowSourcePtr rows, const Rivo::RgbModel& model)
      : FilterRowSource(std::move(rows), model), bgra_(static_cast<std::size_t>(width()) * 4) {}

 private:
  void convert(const std::uint8_t* in, std::uint8_t* out) override {
    const int w = width();
    const int bits = dataModel().bitsPerPixel();
    if (bits == 32) {
      Rivo::PixelRows::toBgra(sourceModel(), in, w, out);
      return;
    }
    if (bits == 24) {
      Rivo::PixelRows::toBgr(sourceModel(), in, w, out);
      return;
    }
    // The 16-bit packing takes 32-bit pixels, so other sources pass through bgra_ first; a source
    // already in that layout is read in place.
    const std::uint8_t* bgra = in;
    if (!sourceModel().sameLayout(Rivo::RgbModel(32))) {
      Rivo::PixelRows::toBgra(sourceModel(), in, w, bgra_.data());
      bgra = bgra_.data();
    }
    Rivo::PixelRows::bgraToRgb16(bgra, w, out);
  }

  std::vector<std::uint8_t> bgra_;
};

}  // namespace

RowSourcePtr PromoteDataModel(RowSourcePtr rows, const Rivo::RgbModel& model) {
  if (!rows || !model.isKnown()) {
    return nullptr;
  }
  if (rows->dataModel().sameLayout(model)) {
    return rows;
  }
  return std::make_unique<RgbRows>(std::move(rows), model);
}

}  // namespace RivoFilters
