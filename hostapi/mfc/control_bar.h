#pragma once
// Control bars and the host's frame window: bars that dock on a side of the frame or float over it,
// and that the frame shows and hides.
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/wnd.h"

// Sides a bar may dock on.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;

// Where a bar is: docked on a side, or floating.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

// The alignment flag of a dock bar's side; 0 for floating or any other id.
inline constexpr DWORD dockingSideFlag(UINT dockBarId) {
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_LEFT:
      return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
      return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_TOP:
      return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
      return CBRS_ALIGN_BOTTOM;
    default:
      return 0;
  }
}

class CFrameWnd;

class KORB_API CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  // The sides it may dock on (CBRS_ALIGN_*); 0 keeps it floating.
  void EnableDocking(DWORD sides) { dockingSides_ = sides & CBRS_ALIGN_ANY; }
  DWORD GetDockingSides() const { return dockingSides_; }
  BOOL IsFloating() const { return dockBar_ == AFX_IDW_DOCKBAR_FLOAT; }
  // AFX_IDW_DOCKBAR_LEFT and the like, AFX_IDW_DOCKBAR_FLOAT when floating.
  UINT GetDockBarId() const { return dockBar_; }
  BOOL IsVisible() const { return m_hWnd != nullptr && IsWindowVisible(); }
  // The frame it belongs to: its owner when that is the host's frame, else null.
  CFrameWnd* GetDockingFrame() const;

 private:
  friend class CFrameWnd;
  DWORD dockingSides_ = 0;
  UINT dockBar_ = AFX_IDW_DOCKBAR_FLOAT;
};

class KORB_API CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)

 public:
  // Shows or hides the bar; `delay` is not needed by the headless model.
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // Docks the bar on the side of `dockBarId` (0: the first side it allows), against the frame's edge,
  // keeping its width; refused (the bar stays) for a side it does not allow.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
  // Floats the bar with its top-left corner at `point` (screen pixels).
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
  // The live bars owned by the frame, in the order they were made.
  std::vector<CControlBar*> GetControlBars() const;
  // The bar whose window has that id; null when none has.
  CControlBar* GetControlBar(UINT id) const;
  void RecalcLayout(BOOL notify = TRUE);
};

// The host's main frame window as a frame object (the window of nyedGetMainWindow).
KORB_API CFrameWnd* nyedGetMainFrame();
