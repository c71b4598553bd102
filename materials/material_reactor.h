#pragma once
// The material dictionary palette reactor: keeps the material browser in step with the drawing's
// materials; the module switches it off around its own changes.
#include "hostapi/ui/esw_object_reactor.h"

class NyMaterialReactor : public NyESWObjectReactor {
 public:
  NyMaterialReactor() : NyESWObjectReactor(1) {}
  bool refreshPending() const { return refreshPending_; }
  void setRefreshPending(bool pending) { refreshPending_ = pending; }

 private:
  bool refreshPending_ = false;
};
