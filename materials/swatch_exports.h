#pragma once
// The exported swatch pictures: a material's 32- and 64-pixel swatches for a tool's images, and a
// 120-pixel sample of a material's diffuse map in a temporary BMP file.
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/string_array.h"
#include "materials/tool_swatch_images.h"

// 1 when the sample of channel 0 (diffuse) was written; its path (a new file of the user's
// temporary folder, "KORBMTL<id>_0_<random>.bmp", readable by the user alone) is given back. The
// flag is always set false.
KORB_EXPORT int renderTextureSample(NyDbObjectId materialId, int channel, NyString& path, bool& flag);
