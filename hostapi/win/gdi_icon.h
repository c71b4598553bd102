#pragma once
// Icons: 32-bit pictures whose alpha byte says where they show, loaded from a resource library or made
// from a colour bitmap and a mask; drawn over a device context.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

struct HICON__;
using HICON = HICON__*;

struct ICONINFO {
  BOOL fIcon = TRUE;  // FALSE: a cursor
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;   // black where the icon shows, white where it does not
  HBITMAP hbmColor = nullptr;  // 32-bit
};

// The library's "ICON" resource of the id, shared: the same handle every time, never destroyed by
// its users. Null when there is no usable icon of the id. The mask is black where the icon is opaque.
KORB_API HICON LoadIconW(HINSTANCE instance, UINT id);
inline HICON LoadIcon(HINSTANCE instance, UINT id) {
  return LoadIconW(instance, id);
}
// A new icon or cursor of copies of the two bitmaps (the icon keeps neither); null without a colour
// bitmap or a mask.
KORB_API HICON CreateIconIndirect(const ICONINFO* info);
// FALSE for an unknown or a shared handle.
KORB_API BOOL DestroyIcon(HICON icon);
// New bitmaps the caller deletes (the colours with alpha kept, and the mask) and the hot spot;
// FALSE for an unknown handle.
KORB_API BOOL GetIconInfo(HICON icon, ICONINFO* info);
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
// Blends the icon over the context, stretched to width by height (its own size for 0).
KORB_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, void* brush,
                         UINT flags);
