#pragma once
// The pointer: which window has captured it, which window lies under a screen point, and the
// cursor it shows (the host's standard ones, or a cursor resource of a library).
#include <cstdint>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/cursor.h"
#include "hostapi/win/types.h"

// The host's standard cursors, as the integer resource names LoadCursorW takes with a null
// instance.
inline const wchar_t* const IDC_ARROW = reinterpret_cast<const wchar_t*>(32512);
inline const wchar_t* const IDC_WAIT = reinterpret_cast<const wchar_t*>(32514);
inline const wchar_t* const IDC_NO = reinterpret_cast<const wchar_t*>(32648);
inline const wchar_t* MAKEINTRESOURCEW(unsigned id) {
  return reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(id));
}

// Pointer messages go to the capturing window until it is released; answers the previous one.
KORB_API HWND SetCapture(HWND window);
KORB_API BOOL ReleaseCapture();
KORB_API HWND GetCapture();

// The deepest visible, enabled window whose rectangle holds the screen point (a child before its
// parent, the later of two siblings first); null over no window.
KORB_API HWND WindowFromPoint(POINT screenPoint);

// A standard cursor (null instance) or the "cursors" resource of the id in a library; null when
// there is none. Cursors are the host's: they are never destroyed.
KORB_API HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name);
// What a cursor is, as the host tells it: "standard 32648", "resource 20002"; "icon" for one made
// of bitmaps, "none" for null.
KORB_API const wchar_t* describeCursor(HCURSOR cursor);
