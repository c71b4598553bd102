// Device contexts: what is selected into them, their saved states, and the surfaces of windows.
#include <map>
#include <memory>

#include "host/win/gdi_dc_object.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/window_api.h"

namespace Korb {

namespace {

// Only the main thread paints windows.
std::map<HWND, std::unique_ptr<HBITMAP__>>& surfaces() {
  // Never deleted, so the surfaces are not torn down by static destruction at exit.
  static auto* instance = new std::map<HWND, std::unique_ptr<HBITMAP__>>;
  return *instance;
}

// Fills in the stock pen, brush and font before the handle exists, so the first SelectObject of
// each kind has a previous object to return.
HDC addDc(std::unique_ptr<HDC__> dc) {
  dc->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc->state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  return static_cast<HDC>(addGdiObject(std::move(dc)));
}

// Each call makes a new DC, which the caller must give back through ReleaseDC, EndPaint or
// DeleteDC. It records only the window; the pixels are looked up when drawing needs them.
HDC windowDc(HWND window) {
  if (!IsWindow(window)) {
    return nullptr;
  }
  auto dc = std::make_unique<HDC__>();
  dc->window = window;
  return addDc(std::move(dc));
}

template <class T>
T replace(T& slot, T value) {
  T previous = slot;
  slot = value;
  return previous;
}

}  // namespace

// The surface is kept between calls while the client size stays the same. A window going from
// 200x100 to 300x100 gets a new zeroed bitmap and loses the old picture, so the returned pointer
// must not be held across a resize. If allocation fails the entry stays null and the next call
// tries again.
HBITMAP__* windowSurface(HWND window) {
  RECT client{};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
    return nullptr;
  }
  std::unique_ptr<HBITMAP__>& surface = surfaces()[window];
  if (surface == nullptr || surface->width != client.right || surface->height != client.bottom) {
    auto made = HBITMAP__::make(HBITMAP__::Kind::deviceBitmap, client.right, client.bottom, false);
    surface = made ? std::make_unique<HBITMAP__>(std::move(*made)) : nullptr;
  }
  return surface.get();
}

// Frees the pixels, so pointers from windowSurface for this window are dead afterwards. A later
// windowSurface call would start a new entry.
void releaseWindowSurface(HWND window) {
  surfaces().erase(window);
}

// The background is erased before WM_PAINT so that the window draws on top of it. The surface is
// fetched again at the end because either handler may have resized the window and so replaced it.
HBITMAP__* paintWindow(HWND window) {
  if (windowSurface(window) == nullptr) {
    return nullptr;
  }
  HDC dc = GetDC(window);
  SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(window, dc);
  SendMessageW(window, WM_PAINT, 0, 0);
  return windowSurface(window);
}

}  // namespace Korb

// Resolved on every call, so a window DC follows its window through a resize. The result is null
// when there is nothing to draw on.
HBITMAP__* HDC__::target() const {
  if (window != nullptr) {
    return Korb::windowSurface(window);
  }
  return Korb::findBitmap(bitmap);
}

HDC CreateCompatibleDC(HDC) {
  return Korb::addDc(std::make_unique<HDC__>());
}

// The type check comes first, so a pen or bitmap handle passed here is not removed from the shared
// table.
BOOL DeleteDC(HDC dc) {
  return Korb::findDc(dc) != nullptr && Korb::removeGdiObject(dc) ? TRUE : FALSE;
}

HDC GetDC(HWND window) {
  return Korb::windowDc(window);
}

// There is no frame: the whole window is its client area.
HDC GetWindowDC(HWND window) {
  return Korb::windowDc(window);
}

// Only the DC goes; what was drawn stays in the window's surface.
int ReleaseDC(HWND, HDC dc) {
  return DeleteDC(dc);
}

HWND WindowFromDC(HDC dc) {
  const HDC__* found = Korb::findDc(dc);
  return found != nullptr ? found->window : nullptr;
}

// No update region is kept, so the paint rectangle is the whole client area. fErase is FALSE
// because paintWindow sends WM_ERASEBKGND itself before WM_PAINT.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  HDC dc = Korb::windowDc(window);
  if (paint != nullptr) {
    paint->hdc = dc;
    paint->fErase = FALSE;
    GetClientRect(window, &paint->rcPaint);
  }
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  return paint != nullptr ? ReleaseDC(window, paint->hdc) : FALSE;
}

// The object's own type decides which slot it takes, and the handle it displaces is returned so
// the caller can put it back later. Null means that nothing was selected.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr || object == nullptr) {
    return nullptr;
  }
  if (HPEN__* pen = Korb::findPen(object)) {
    return Korb::replace(dc->state.pen, static_cast<HPEN>(pen));
  }
  if (HBRUSH__* brush = Korb::findBrush(object)) {
    return Korb::replace(dc->state.brush, static_cast<HBRUSH>(brush));
  }
  // A window DC draws on its window's surface, so a bitmap offered to it falls through to the null
  // return.
  if (Korb::findBitmap(object) != nullptr && dc->window == nullptr) {
    return Korb::replace(dc->bitmap, static_cast<HBITMAP>(object));
  }
  if (Korb::isFont(object)) {
    return Korb::replace(dc->state.font, static_cast<HFONT>(object));
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return nullptr;
  }
  switch (kind) {
    case OBJ_PEN:
      return dc->state.pen;
    case OBJ_BRUSH:
      return dc->state.brush;
    case OBJ_FONT:
      return dc->state.font;
    case OBJ_BITMAP:
      return dc->bitmap;
    default:
      return nullptr;
  }
}

// Returns the new depth of the stack, which is also the level RestoreDC takes: 1 for the first
// save, with 0 left to mean failure.
int SaveDC(HDC handle) {
  HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return 0;
  }
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved) {
  HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  const int count = static_cast<int>(dc->saved.size());
  // Negative values count back from the latest save: with three saved, -1 is level 3 and -3 is
  // level 1. Both 0 and -4 fall outside the range and change nothing.
  const int level = saved < 0 ? count + 1 + saved : saved;
  if (level < 1 || level > count) {
    return FALSE;
  }
  dc->state = dc->saved[static_cast<size_t>(level - 1)];
  // The restored level is dropped along with those above it: restoring level 2 of 3 leaves one
  // saved state.
  dc->saved.resize(static_cast<size_t>(level - 1));
  return TRUE;
}

// Defines a setter that returns the previous value and its matching getter. Both return the
// invalid value for a handle that is not a DC; new values are stored unchecked.
#define KORB_DC_SETTER(Set, Get, Type, field, invalid)                      \
  Type Set(HDC handle, Type value) {                                        \
    HDC__* dc = Korb::findDc(handle);                                       \
    return dc != nullptr ? Korb::replace(dc->state.field, value) : invalid; \
  }                                                                         \
  Type Get(HDC handle) {                                                    \
    const HDC__* dc = Korb::findDc(handle);                                 \
    return dc != nullptr ? dc->state.field : invalid;                       \
  }

KORB_DC_SETTER(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
KORB_DC_SETTER(SetBkColor, GetBkColor, COLORREF, backgroundColor, CLR_INVALID)
KORB_DC_SETTER(SetBkMode, GetBkMode, int, backgroundMode, 0)
KORB_DC_SETTER(SetROP2, GetROP2, int, rop2, 0)

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  // Copied out before the position is overwritten.
  if (previous != nullptr) {
    *previous = dc->state.position;
  }
  dc->state.position = {x, y};
  return TRUE;
}
