/*
 * Turns a row source into one of the colour depth that an option asks for, by wrapping the rows in
 * filters. Ownership of the rows passes in and out through the returned source. The palette depth
 * also needs the host's current 256 colours, and when these cannot be read the result is null, as
 * for an unknown depth.
 */
#include "render/image_depth_conversion.h"

#include <optional>

#include "hostapi/img/korb_palette.h"
#include "hostapi/img/rivo_filters.h"

namespace {

std::optional<Rivo::Palette> hostPalette() {
  PALETTEENTRY entries[256];
  // Fewer than 256 entries read, or 0 on failure, count as no palette, so no uninitialised entry
  // is ever copied.
  if (GetPaletteEntries(GetKorbPaletteHandle(), 0, 256, entries) != 256) {
    return std::nullopt;
  }
  Rivo::Palette palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = Rivo::Rgb{entries[i].peRed, entries[i].peGreen, entries[i].peBlue};
  }
  return palette;
}

}  // namespace

std::unique_ptr<Rivo::RowSource> convertImageDepth(std::unique_ptr<Rivo::RowSource> rows,
                                                   const CImageOption& option) {
  switch (option.depthIndex) {
    case kDepthMonochrome:
      // Gray comes first because the diffusion to two levels works on gray rows.
      return RivoFilters::DiffuseGrayToBitonal(RivoFilters::ConvertToGray(std::move(rows)));
    case kDepthGray8:
      return RivoFilters::ConvertToGray(std::move(rows));
    case kDepthColor8: {
      const auto palette = hostPalette();
      return palette ? RivoFilters::DiffuseRgbToPalette(std::move(rows), *palette) : nullptr;
    }
    case kDepthRgb16:
      return RivoFilters::PromoteDataModel(std::move(rows), Rivo::RgbModel(16));
    case kDepthRgb24:
      return RivoFilters::PromoteDataModel(std::move(rows), Rivo::RgbModel(24));
    case kDepthRgb32:
      return RivoFilters::PromoteDataModel(std::move(rows), Rivo::RgbModel(32));
    default:
      return nullptr;
  }
}
