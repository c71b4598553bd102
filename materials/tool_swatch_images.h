#pragma once
// The export that puts a material's swatches into a tool's image list.
#include "hostapi/korb_api.h"

class NyTcImageList;

// 1 when the 32- and 64-pixel swatches of the working database's material of the name were stored at
// images 0 and 1 of the list (replacing those it has), else 0.
KORB_EXPORT int NyMtGenerateImage(const wchar_t* name, int swatchValue, NyTcImageList* images);
