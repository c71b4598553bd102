#pragma once
// GDI bitmaps: device-independent bitmaps (DIB sections) whose pixels the caller reaches directly,
// device bitmaps made from pixel data, and reading their rows back. Only 32 bits per pixel are kept;
// a pixel is B, G, R, A in memory. A DIB with a positive height is bottom-up (its first row in memory
// is the bottom line of the picture), with a negative height top-down.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_object.h"
#include "hostapi/win/types.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;
// A device context; the bitmap calls accept a null one.
struct HDC__;
using HDC = HDC__*;

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr LONG OBJ_BITMAP_TYPE = 0;

struct BITMAPINFOHEADER {
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  LONG biHeight = 0;
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// What GetObject tells of a bitmap. bmBits is the pixel memory of a DIB section, null for a device
// bitmap; bmHeight is positive whatever the row order.
struct BITMAP {
  LONG bmType = OBJ_BITMAP_TYPE;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  LPVOID bmBits = nullptr;
};

// What GetObject tells of a DIB section when asked with a buffer this large: also its header, whose
// height keeps the sign of the row order.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3] = {0, 0, 0};
  HANDLE dshSection = nullptr;
  DWORD dsOffset = 0;
};

// A 32-bit BI_RGB DIB section, zero-filled; `bits` receives its pixel memory. File mappings
// (`section`) are not supported. Null for any other kind of bitmap or an unreasonable size.
KORB_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                  DWORD offset);
// A 32-bit device bitmap, top line first, rows of width × 4 bytes, copied from `bits` (zero-filled
// when null).
KORB_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
// Copies `lines` rows, from row `start` on, into `bits` as the DIB `info` describes (32 bits per pixel,
// or 24 in rows padded to four bytes; the bitmap's width; the sign of biHeight chooses the row order, and
// rows are numbered in that order). With null `bits`, fills in the header of the bitmap's own format. Answers
// the rows copied, 0 on error.
KORB_API int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
                       UINT usage);
