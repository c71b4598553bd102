#pragma once
// Colour reduction and promotion of row sources. Each filter takes over the rows it reads from and
// converts one row at a time; a source that already has the asked model is handed back unchanged.
#include <memory>

#include "hostapi/img/rivo_row_source.h"

namespace RivoFilters {

using RowSourcePtr = std::unique_ptr<Rivo::RowSource>;

// 8-bit grey by luminance (0.299 red, 0.587 green, 0.114 blue).
KORB_API RowSourcePtr ConvertToGray(RowSourcePtr rows);
// Bitonal from grey by Floyd-Steinberg error diffusion; other models are made grey first.
KORB_API RowSourcePtr DiffuseGrayToBitonal(RowSourcePtr rows);
// 8-bit indices into the palette by Floyd-Steinberg error diffusion.
KORB_API RowSourcePtr DiffuseRgbToPalette(RowSourcePtr rows, const Rivo::Palette& palette);
// The rows in an RGB model of 16, 24 or 32 bits; a 32-bit result is opaque where the source has
// no transparency of its own.
KORB_API RowSourcePtr PromoteDataModel(RowSourcePtr rows, const Rivo::RgbModel& model);

}  // namespace RivoFilters
