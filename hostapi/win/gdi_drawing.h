#pragma once
// GDI drawing: device contexts on 32-bit bitmaps and on windows, pens, brushes, stock objects,
// rectangles, ellipses, lines, polylines, text in the host's built-in font, copies with raster
// operations, and the system colours. A window's device context draws into a surface the host keeps
// for the window (its client size), so what a window paints is pixels a caller can read back.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/gdi_object.h"
#include "hostapi/win/types.h"

struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HFONT__;
using HFONT = HFONT__*;

// Pens.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;
struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth{};
  COLORREF lopnColor = 0;
};
// Brushes.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  UINT_PTR lbHatch = 0;
};

KORB_API HPEN CreatePen(int style, int width, COLORREF color);
KORB_API HBRUSH CreateSolidBrush(COLORREF color);

// Stock objects: the host owns them; DeleteObject leaves them alone.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;
KORB_API HGDIOBJ GetStockObject(int object);

// System colours (the host's classic scheme) and their stock brushes.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
// 0 for an index the host does not know.
KORB_API DWORD GetSysColor(int index);
// Null for an index the host does not know.
KORB_API HBRUSH GetSysColorBrush(int index);

// Device contexts. A memory context draws into the bitmap selected into it (nothing before one is);
// a window's draws into the window's surface. Drawing is clipped to the target.
KORB_API HDC CreateCompatibleDC(HDC dc);
KORB_API BOOL DeleteDC(HDC dc);
KORB_API HDC GetDC(HWND window);
KORB_API HDC GetWindowDC(HWND window);
KORB_API int ReleaseDC(HWND window, HDC dc);
KORB_API HWND WindowFromDC(HDC dc);

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint{};
};
KORB_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
KORB_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Selects a pen, brush, font or (into a memory context) bitmap; answers the one it replaces, null
// for a handle of no such kind.
KORB_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
KORB_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
// A saved state (the selected objects, colours, modes and position); RestoreDC(-1) takes the last.
KORB_API int SaveDC(HDC dc);
KORB_API BOOL RestoreDC(HDC dc, int saved);

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
KORB_API COLORREF SetTextColor(HDC dc, COLORREF color);
KORB_API COLORREF GetTextColor(HDC dc);
KORB_API COLORREF SetBkColor(HDC dc, COLORREF color);
KORB_API COLORREF GetBkColor(HDC dc);
KORB_API int SetBkMode(HDC dc, int mode);
KORB_API int GetBkMode(HDC dc);
// How pens and brushes meet the pixels: copy, XOR, AND (mask) or invert.
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_COPYPEN = 13;
KORB_API int SetROP2(HDC dc, int mode);
KORB_API int GetROP2(HDC dc);

KORB_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the target.
KORB_API COLORREF GetPixel(HDC dc, int x, int y);
KORB_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// From the current position up to (not including) the point, which becomes the current position.
KORB_API BOOL LineTo(HDC dc, int x, int y);
KORB_API BOOL Polyline(HDC dc, const POINT* points, int count);
// Rectangles and ellipses cover left..right-1 and top..bottom-1: outlined with the pen, filled with
// the brush.
KORB_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
KORB_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
KORB_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
KORB_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
KORB_API BOOL InvertRect(HDC dc, const RECT* rect);

// Raster operations of BitBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
inline constexpr DWORD PATCOPY = 0x00F00021;
KORB_API BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     DWORD operation);

// Text, in the host's built-in font: every font draws with the same fixed metrics (kFontCellWidth by
// kFontCellHeight pixels a character), so that layouts come out the same on every machine.
inline constexpr int kFontCellWidth = 7;
inline constexpr int kFontCellHeight = 13;
inline constexpr int kFontAscent = 10;
struct TEXTMETRICW {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
};
KORB_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
KORB_API BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int length, SIZE* size);
KORB_API BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int length);
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
// Answers the height of the text drawn; with DT_CALCRECT only measures, into `rect`.
KORB_API int DrawTextW(HDC dc, const wchar_t* text, int length, LPRECT rect, UINT format);
