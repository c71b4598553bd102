#pragma once
// The host's 256-colour palette, used where images are reduced to 8-bit colour.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

struct HPALETTE__;
using HPALETTE = HPALETTE__*;

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

KORB_API HPALETTE GetKorbPaletteHandle();
// Copies entries of a palette; answers the number copied, 0 for an unknown palette.
KORB_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
