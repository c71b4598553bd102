#pragma once
// The host's device contexts, pens and brushes, and the surfaces windows paint on. Host code that
// draws into a context or reads what a window painted works on these.
#include <vector>

#include "host/win/gdi_bitmap_object.h"
#include "host/win/gdi_object_table.h"
#include "hostapi/img/korb_palette.h"
#include "hostapi/win/gdi_drawing.h"

struct KORB_API HPEN__ final : Korb::GdiObject {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  int describe(int bufferSize, void* buffer) const override;
};

struct KORB_API HBRUSH__ final : Korb::GdiObject {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int describe(int bufferSize, void* buffer) const override;
};

struct KORB_API HDC__ final : Korb::GdiObject {
  struct State {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    POINT position{};
    int stretchMode = 1;  // BLACKONWHITE
    HPALETTE palette = nullptr;
  };

  int describe(int, void*) const override { return 0; }
  // What the context draws into: the selected bitmap, or the window's surface; null for none.
  HBITMAP__* target() const;

  HWND window = nullptr;     // a window's context
  HBITMAP bitmap = nullptr;  // a memory context's selected bitmap
  State state;
  std::vector<State> saved;
};

namespace Korb {

// The live context behind a handle, else null.
inline HDC__* findDc(HDC handle) {
  return findGdiObjectOf<HDC__>(handle);
}
inline HPEN__* findPen(HGDIOBJ handle) {
  return findGdiObjectOf<HPEN__>(handle);
}
inline HBRUSH__* findBrush(HGDIOBJ handle) {
  return findGdiObjectOf<HBRUSH__>(handle);
}
// True for a live font (the host's fonts are made in host/mfc/font.cpp).
KORB_API bool isFont(HGDIOBJ object);
// True for the host's stock objects, which DeleteObject leaves alone.
bool isStockObject(HGDIOBJ object);

// The surface the window paints on, as large as its client area (made, or made again at a new size,
// when asked); null for a window that is not live or has no area.
KORB_API HBITMAP__* windowSurface(HWND window);
// Forgets the window's surface; the window manager calls it as the window goes.
KORB_API void releaseWindowSurface(HWND window);
// Paints the window as the screen would (WM_ERASEBKGND, then WM_PAINT) and answers its surface.
KORB_API HBITMAP__* paintWindow(HWND window);

}  // namespace Korb
