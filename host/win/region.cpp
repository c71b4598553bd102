/*
 * Keeps regions as lists of rectangles in the GDI object table and copies them to and from
 * windows. A region handle belongs to its creator until SetWindowRgn succeeds, which ends the
 * handle. CRgn holds one handle for C++ callers.
 */
#include "hostapi/win/region.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/mfc/window.h"
#include "host/win/gdi_object_table.h"

namespace {

struct RegionObject final : Korb::GdiObject {
  std::vector<RECT> rects;
  int describe(int, void*) const override { return 0; }
};

RegionObject* regionOf(HRGN region) {
  return Korb::findGdiObjectOf<RegionObject>(region);
}

int kindOf(const std::vector<RECT>& rects) {
  if (rects.empty()) {
    return NULLREGION;
  }
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<RegionObject>();
  // An empty or inverted rectangle still gives a valid handle, to an empty region.
  if (right > left && bottom > top) {
    region->rects.push_back(RECT{left, top, right, bottom});
  }
  return static_cast<HRGN>(Korb::addGdiObject(std::move(region)));
}

int GetRgnBox(HRGN region, LPRECT box) {
  RegionObject* object = regionOf(region);
  if (object == nullptr || box == nullptr) {
    return RGN_ERROR;
  }
  *box = RECT{};
  // The first rectangle replaces the zeroed box, which would otherwise pull the union to the
  // origin. {10,10,20,20} and {30,5,40,15} give {10,5,40,20}.
  for (std::size_t i = 0; i < object->rects.size(); ++i) {
    const RECT& r = object->rects[i];
    *box = i == 0 ? r
                  : RECT{std::min(box->left, r.left), std::min(box->top, r.top),
                         std::max(box->right, r.right), std::max(box->bottom, r.bottom)};
  }
  return kindOf(object->rects);
}

int GetWindowRgn(HWND window, HRGN region) {
  HWND__* w = Korb::liveWindow(window);
  RegionObject* object = regionOf(region);
  // A window with no region is an error here, while one with an empty region gives NULLREGION.
  if (w == nullptr || object == nullptr || !w->region) {
    return RGN_ERROR;
  }
  object->rects = *w->region;
  return kindOf(object->rects);
}

int SetWindowRgn(HWND window, HRGN region, BOOL) {
  HWND__* w = Korb::liveWindow(window);
  if (w == nullptr) {
    return 0;
  }
  if (region == nullptr) {
    w->region.reset();
    return 1;
  }
  RegionObject* object = regionOf(region);
  if (object == nullptr) {
    return 0;
  }
  w->region = object->rects;
  // The window has its own copy, so the handle is used up. After a failure the caller still owns
  // it.
  Korb::removeGdiObject(region);
  return 1;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  // Frees the region held so far, which would leak when overwritten.
  DeleteObject();
  m_hObject = ::CreateRectRgn(left, top, right, bottom);
  return m_hObject != nullptr ? TRUE : FALSE;
}

BOOL CRgn::DeleteObject() {
  if (m_hObject == nullptr) {
    return FALSE;
  }
  const BOOL deleted = ::DeleteObject(Detach());
  return deleted;
}

// Ownership passes to the caller.
HRGN CRgn::Detach() {
  HRGN region = m_hObject;
  m_hObject = nullptr;
  return region;
}
