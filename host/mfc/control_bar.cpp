// Control bars and the host's frame: the bars are the frame's owned top-level windows whose objects
// are control bars; docking puts a bar against the frame's left or right edge at its full height.
#include "hostapi/mfc/control_bar.h"

#include "host/mfc/window.h"
#include "host/ui/palette_report.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ui/palette_set.h"

// GetControlBars relies on this class record: IsKindOf follows it to tell bars from other windows.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

UINT firstAllowedSide(DWORD sides) {
  // The order sets the preference: a bar that allows right and top docks right. Zero means no side
  // is allowed.
  for (UINT id : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM}) {
    if ((sides & dockingSideFlag(id)) != 0) {
      return id;
    }
  }
  return 0;
}

}  // namespace

CFrameWnd* CControlBar::GetDockingFrame() const {
  CFrameWnd* frame = nyedGetMainFrame();
  // For a top-level window GetParent gives the owner, so a bar that the main frame does not own
  // has no docking frame.
  if (m_hWnd == nullptr || frame == nullptr || ::GetParent(m_hWnd) != frame->GetSafeHwnd()) {
    return nullptr;
  }
  return frame;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) {
    return;
  }
  bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  // A palette set shown is printed as its user sees it.
  if (auto* set = dynamic_cast<CRyUiPaletteSet*>(bar); set != nullptr && show)
    Korb::reportPaletteSetShown(*set);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect) {
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) {
    return;
  }
  const UINT side = dockBarId == 0 ? firstAllowedSide(bar->GetDockingSides()) : dockBarId;
  // A side the bar does not allow leaves its place and its recorded dock bar unchanged.
  if (side == 0 || (bar->GetDockingSides() & dockingSideFlag(side)) == 0) {
    return;
  }
  RECT frame{};
  GetWindowRect(&frame);
  RECT place{};
  bar->GetWindowRect(&place);
  // The caller's rectangle supplies only a size; its position is replaced below.
  if (rect != nullptr) {
    place = *rect;
  }
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  // Left and right keep the bar's width and take the frame's height; top and bottom do the
  // reverse. In a frame of 0,0 to 1000,800 a bar 200 wide docked right gets 800,0 to 1000,800.
  switch (side) {
    case AFX_IDW_DOCKBAR_LEFT:
      place = {frame.left, frame.top, frame.left + width, frame.bottom};
      break;
    case AFX_IDW_DOCKBAR_RIGHT:
      place = {frame.right - width, frame.top, frame.right, frame.bottom};
      break;
    case AFX_IDW_DOCKBAR_TOP:
      place = {frame.left, frame.top, frame.right, frame.top + height};
      break;
    default:
      place = {frame.left, frame.bottom - height, frame.right, frame.bottom};
      break;
  }
  // Set before the move, so code that runs because of the move already sees the new side.
  bar->dockBar_ = side;
  bar->MoveWindow(&place);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD) {
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr) {
    return;
  }
  RECT place{};
  bar->GetWindowRect(&place);
  // Floating changes the position and the recorded side but keeps the size; RecalcLayout then
  // passes the bar by.
  bar->dockBar_ = AFX_IDW_DOCKBAR_FLOAT;
  bar->MoveWindow(point.x, point.y, place.right - place.left, place.bottom - place.top);
}

std::vector<CControlBar*> CFrameWnd::GetControlBars() const {
  std::vector<CControlBar*> bars;
  for (HWND window : Korb::topLevelWindows()) {
    if (::GetParent(window) != m_hWnd) {
      continue;
    }
    CWnd* object = CWnd::FromHandlePermanent(window);
    // Windows without an attached object are skipped, and the kind is checked before the
    // static_cast that depends on it.
    if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CControlBar))) {
      bars.push_back(static_cast<CControlBar*>(object));
    }
  }
  return bars;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : GetControlBars()) {
    if (static_cast<UINT>(bar->GetDlgCtrlID()) == id) {
      return bar;
    }
  }
  return nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
  for (CControlBar* bar : GetControlBars()) {
    // Docking again on the same side fits the bar to the frame's present rectangle; floating bars
    // stay where they are.
    if (!bar->IsFloating()) {
      DockControlBar(bar, bar->GetDockBarId());
    }
  }
}

CFrameWnd* nyedGetMainFrame() {
  // The frame object lives as long as the host; it is attached to the frame window while it lives.
  static CFrameWnd* frame = new CFrameWnd;
  HWND window = nyedGetMainWindow();
  if (window == nullptr) {
    return nullptr;
  }
  // Attach refuses an object that already holds a window, so when the main window has changed the
  // old handle must be let go first.
  if (frame->GetSafeHwnd() != window) {
    if (frame->GetSafeHwnd() != nullptr) {
      frame->Detach();
    }
    // A window has one attached object at most; if another holds it, there is no frame to return.
    if (CWnd::FromHandlePermanent(window) != nullptr) {
      return nullptr;
    }
    frame->Attach(window);
  }
  return frame;
}
