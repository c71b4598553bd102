#pragma once
// Icons and cursors: icons of a resource library, cursors made from an icon's bitmaps, and the
// cursor the host shows.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;

struct ICONINFO {
  BOOL fIcon = TRUE;  // FALSE: a cursor
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};

// The library's "ICON" resource of the id, shared: the same handle every time, never destroyed by
// its users. Null when there is no usable icon of the id. The mask is black where the icon is opaque.
KORB_API HICON LoadIconW(HINSTANCE instance, UINT id);
inline HICON LoadIcon(HINSTANCE instance, UINT id) {
  return LoadIconW(instance, id);
}
// Copies of the icon's bitmaps (the caller deletes both) and its hot spot; FALSE for an unknown handle.
KORB_API BOOL GetIconInfo(HICON icon, ICONINFO* info);
// A new icon or cursor of copies of the two bitmaps; null without a colour bitmap or a mask.
KORB_API HICON CreateIconIndirect(const ICONINFO* info);
// FALSE for an unknown or a shared handle.
KORB_API BOOL DestroyIcon(HICON icon);
KORB_API BOOL DestroyCursor(HCURSOR cursor);
// The cursor shown over the host's windows; answers the one shown before (null: the arrow).
KORB_API HCURSOR SetCursor(HCURSOR cursor);
KORB_API HCURSOR GetCursor();
