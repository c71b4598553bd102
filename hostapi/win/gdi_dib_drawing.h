#pragma once
// Drawing device-independent bitmaps and stretched copies onto device contexts, the stretch mode
// they honour, and logical palettes selected into a context.
#include "hostapi/img/korb_palette.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/atl_image.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

// Stretch modes (BLACKONWHITE, COLORONCOLOR, HALFTONE in atl_image.h). The stand-in takes the
// nearest source pixel in every mode on a window's or memory context; SetStretchBltMode answers the
// previous mode (BLACKONWHITE for a new context), 0 for a context the host does not know.

// Draws the source rectangle of a packed bitmap's pixels (BI_RGB; 1, 4 or 8 bits a pixel through its
// colour table of DIB_RGB_COLORS, or 24 or 32 bits; rows padded to four bytes, bottom-up for a
// positive height) onto the target rectangle of the context. Source y counts from the bitmap's
// bottom row, as GDI counts it. Answers the rows drawn, 0 for an unknown context, an unsupported
// bitmap, an operation other than SRCCOPY or an empty rectangle.
KORB_API int StretchDIBits(HDC dc, int targetX, int targetY, int targetWidth, int targetHeight, int sourceX,
                           int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                           const BITMAPINFO* info, UINT usage, DWORD operation);
// Copies the source rectangle of one context onto the target rectangle of another, stretched; only
// SRCCOPY. FALSE for an unknown context or an empty rectangle.
KORB_API BOOL StretchBlt(HDC target, int targetX, int targetY, int targetWidth, int targetHeight, HDC source,
                         int sourceX, int sourceY, int sourceWidth, int sourceHeight, DWORD operation);

struct LOGPALETTE {
  WORD palVersion = 0x300;
  WORD palNumEntries = 0;
  PALETTEENTRY palPalEntry[1];
};
// A palette of the entries (at most 256); null for none or more. DeleteObject deletes it.
KORB_API HPALETTE CreatePalette(const LOGPALETTE* palette);
// Selects the palette into the context; answers the one it replaces (null for none, or for an
// unknown context or palette).
KORB_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Maps the selected palette onto the display: a 32-bit display has no entries to map, so 0.
KORB_API UINT RealizePalette(HDC dc);
