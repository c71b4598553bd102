#pragma once
// The maker's drop target over the host's OLE drop target: registered with the drawing view to
// receive drops.
#include "hostapi/korb_api.h"

class KORB_API CRyUiDropTarget {
 public:
  CRyUiDropTarget();
  virtual ~CRyUiDropTarget();
  CRyUiDropTarget(const CRyUiDropTarget&) = delete;
  CRyUiDropTarget& operator=(const CRyUiDropTarget&) = delete;
  bool isRegistered() const { return registered_; }
  void setRegistered(bool registered) { registered_ = registered; }

 private:
  bool registered_ = false;
};

// Registers the drop target with the drawing view, or withdraws it; a target is registered once.
KORB_API void nyedAddDropTarget(CRyUiDropTarget* target);
KORB_API void nyedRemoveDropTarget(CRyUiDropTarget* target);
