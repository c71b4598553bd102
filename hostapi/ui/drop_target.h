#pragma once
// The maker's drop target over MFC's OLE drop target, and its registration with the host's drawing
// view, which then offers it what is dragged over the view.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/ole_drop_target.h"

class KORB_API CRyUiDropTarget : public COleDropTarget {
 public:
  CRyUiDropTarget();
  ~CRyUiDropTarget() override;
  bool isRegistered() const { return registered_; }
  void setRegistered(bool registered) { registered_ = registered; }

 private:
  bool registered_ = false;
};

// Registers the drop target with the drawing view, or withdraws it; a target is registered once.
KORB_API void nyedAddDropTarget(CRyUiDropTarget* target);
KORB_API void nyedRemoveDropTarget(CRyUiDropTarget* target);
