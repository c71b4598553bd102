#pragma once
// Rows reduced or promoted to the colour depth of an image option.
#include <memory>

#include "hostapi/img/rivo_row_source.h"
#include "render/image_option.h"

// None for a depth index the writers do not know.
std::unique_ptr<Rivo::RowSource> convertImageDepth(std::unique_ptr<Rivo::RowSource> rows,
                                                   const CImageOption& option);
