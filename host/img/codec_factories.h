#pragma once
// The codecs of the library's table, one file each.
#include <memory>

#include "hostapi/img/rivo_codec.h"

namespace Rivo {

std::unique_ptr<FormatCodec> makeJpegCodec();
std::unique_ptr<FormatCodec> makePngCodec();
std::unique_ptr<FormatCodec> makeTiffCodec();
std::unique_ptr<FormatCodec> makeBmpCodec();
std::unique_ptr<FormatCodec> makeTgaCodec();
std::unique_ptr<FormatCodec> makePcxCodec();

// The resolution property of the codecs that store one: inches, 1 to 65535 pixels per unit.
Property resolutionProperty();
// The transparency property: set, the alpha of 32-bit rows is written as transparency.
Property transparencyProperty();

}  // namespace Rivo
