/*
 * Keeps a custom cursor showing while the drawing view has the focus. The cursor is made lazily by
 * monitorInputPoint, set again on each call, and destroyed with the monitor.
 */
#include "materials/apply_material_monitor.h"

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/gdi_object.h"

namespace {

constexpr unsigned kApplyMaterialIcon = 1291;

}  // namespace

CApplyMatInputPointMonitor::~CApplyMatInputPointMonitor() {
  if (cursor_ != nullptr) {
    // The cursor must not be in use when it is destroyed.
    SetCursor(nullptr);
    DestroyCursor(cursor_);
  }
  if (NyApDocument* document = curDoc()) document->inputPointManager()->removePointMonitor(this);
}

int CApplyMatInputPointMonitor::monitorInputPoint(const NyEdInputPoint& /*input*/) {
  if (GetFocus() != nyedGetDrawingViewWindow()) return 0;
  // A failed attempt leaves cursor_ null, so the next call tries again.
  if (cursor_ == nullptr) makeCursor();
  if (cursor_ != nullptr) SetCursor(cursor_);
  return 0;
}

// The icon's pictures as a cursor whose hot spot is 4 pixels left of it and as far down as the
// icon is wide.
void CApplyMatInputPointMonitor::makeCursor() {
  HINSTANCE resources = staticResourceLibrary().getResourceLibrary();
  const ResourceHandleSwitch switched(resources);
  ICONINFO info;
  if (!GetIconInfo(LoadIconW(resources, kApplyMaterialIcon), &info)) return;
  BITMAP mask;
  const int maskWidth = GetObjectW(info.hbmMask, sizeof(mask), &mask) != 0 ? mask.bmWidth : 0;
  // FALSE asks for a cursor; an icon would ignore the hot spot.
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(-4);
  info.yHotspot = static_cast<DWORD>(maskWidth);
  cursor_ = CreateIconIndirect(&info);
  // GetIconInfo hands over copies of both bitmaps, and CreateIconIndirect copies them again, so
  // they are deleted here.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
}
