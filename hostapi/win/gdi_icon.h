#pragma once
// Icons: 32-bit pictures whose alpha byte says where they show; drawn over a device context.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

struct HICON__;
using HICON = HICON__*;

struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;   // white where the icon does not show; may be null when hbmColor has alpha
  HBITMAP hbmColor = nullptr;  // 32-bit
};

// A copy of the bitmaps: the icon does not keep them.
KORB_API HICON CreateIconIndirect(ICONINFO* info);
KORB_API BOOL DestroyIcon(HICON icon);
// New bitmaps the caller deletes: the colours (alpha kept) and the mask.
KORB_API BOOL GetIconInfo(HICON icon, ICONINFO* info);
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
// Blends the icon over the context, stretched to width by height (its own size for 0).
KORB_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, void* brush,
                         UINT flags);
