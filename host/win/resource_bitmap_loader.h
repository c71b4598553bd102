#pragma once
// The host's reader of picture resources, shared by bitmaps ("BITMAP") and icons ("ICON").
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

namespace Korb {

// A 32-bit bitmap the caller deletes; null when the library has no usable picture of the type and id.
KORB_API HBITMAP loadResourceBitmap(HINSTANCE instance, const wchar_t* type, UINT id);

}  // namespace Korb
