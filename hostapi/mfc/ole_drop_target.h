#pragma once
// MFC's OLE drop target: what a window answers while data is dragged over it and when it is dropped.
// The answers of a target that does nothing: no effect, no drop, and -1 from OnDropEx, which asks
// for OnDrop instead.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/ole_data_object.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/mfc/wnd.h"

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr DROPEFFECT DROPEFFECT_NOT_HANDLED = static_cast<DROPEFFECT>(-1);

class KORB_API COleDropTarget {
 public:
  COleDropTarget() = default;
  virtual ~COleDropTarget() = default;
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* window);
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);
  virtual DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT defaultEffect,
                              DROPEFFECT effects, CPoint point);
};
