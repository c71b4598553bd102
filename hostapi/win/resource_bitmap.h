#pragma once
// Bitmaps of resource libraries: a "BITMAP" resource as a 32-bit bitmap the caller deletes.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

// The system's own bitmaps, loaded with a null instance.
inline constexpr UINT OBM_SIZE = 32766;  // the size grip of a window's corner

// Null when the library has no usable bitmap of the id (with a null instance: no system bitmap).
KORB_API HBITMAP LoadBitmapW(HINSTANCE instance, UINT id);
inline HBITMAP LoadBitmap(HINSTANCE instance, UINT id) {
  return LoadBitmapW(instance, id);
}
