#pragma once
// Reactors that a document tells when it begins and ends asking for input (points, selections).
#include "hostapi/korb_api.h"

class KORB_API NyEdInputContextReactor {
 public:
  virtual ~NyEdInputContextReactor();
  virtual void beginGetPoint() {}
  virtual void endGetPoint(int /*returnStatus*/) {}
  virtual void beginSSGet() {}
  virtual void endSSGet(int /*returnStatus*/) {}
};
