#pragma once
// GDI objects: handles the host hands out for bitmaps (and, later, the other GDI kinds), read with
// GetObject and released with DeleteObject. A handle the host did not hand out is refused.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

using HGDIOBJ = void*;

// Copies the object's description into `buffer` and answers the bytes written; with a null buffer,
// the bytes the description takes. 0 for an unknown handle or a buffer too small.
KORB_API int GetObjectW(HGDIOBJ object, int bufferSize, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int bufferSize, LPVOID buffer) {
  return GetObjectW(object, bufferSize, buffer);
}
KORB_API BOOL DeleteObject(HGDIOBJ object);
