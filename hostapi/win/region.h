#pragma once
// Regions: sets of rectangles a window is clipped to. A window without a region shows all of
// itself; one with an empty region shows nothing.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/gdi_object.h"

struct HRGN__;
using HRGN = HRGN__*;

// What a region holds (the answers of GetWindowRgn and GetRgnBox).
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

KORB_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The smallest rectangle around the region.
KORB_API int GetRgnBox(HRGN region, LPRECT box);
// Copies the window's region into `region` (window coordinates); RGN_ERROR when the window has
// none, or for a handle that is no window or no region.
KORB_API int GetWindowRgn(HWND window, HRGN region);
// The window takes the region over (the caller must not delete it); null takes the region away.
// Answers 0 for a handle that is no window or no region.
KORB_API int SetWindowRgn(HWND window, HRGN region, BOOL redraw);

// MFC's region object: deletes the region it holds unless a window took it over (Detach).
class KORB_API CRgn {
 public:
  CRgn() = default;
  ~CRgn() { DeleteObject(); }
  CRgn(const CRgn&) = delete;
  CRgn& operator=(const CRgn&) = delete;

  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL DeleteObject();
  HRGN Detach();
  operator HRGN() const { return m_hObject; }

  HRGN m_hObject = nullptr;
};
