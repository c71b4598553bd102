/*
 * Wraps a row source so that its rows come out as 8-bit gray, converted one by one as they are
 * pulled.
 */
#include "host/img/filter_row_source.h"
#include "host/img/pixel_rows.h"
#include "hostapi/img/rivo_filters.h"

namespace RivoFilters {

namespace {

class GrayRows final : public FilterRowSource {
 public:
  explicit GrayRows(RowSourcePtr rows) : FilterRowSource(std::move(rows), Rivo::DataModel::gray8()) {}

 private:
  void convert(const std::uint8_t* in, std::uint8_t* out) override {
    Rivo::PixelRows::toGray(sourceModel(), in, width(), out);
  }
};

}  // namespace

RowSourcePtr ConvertToGray(RowSourcePtr rows) {
  // Rows already in 8-bit gray go back unwrapped, which saves a copy per row; a null source comes
  // back as null.
  if (!rows || rows->dataModel().sameLayout(Rivo::DataModel::gray8())) {
    return rows;
  }
  return std::make_unique<GrayRows>(std::move(rows));
}

}  // namespace RivoFilters
