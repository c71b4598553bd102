#pragma once
// Reactors that a document tells when it begins and ends asking for input (points, selections) and
// when its editor becomes ready for a command or busy.
#include "hostapi/korb_api.h"

class KORB_API NyEdInputContextReactor {
 public:
  virtual ~NyEdInputContextReactor();
  virtual void beginGetPoint() {}
  virtual void endGetPoint(int /*returnStatus*/) {}
  virtual void beginSSGet() {}
  virtual void endSSGet(int /*returnStatus*/) {}
  // The document's editor became ready for a command (its command ended), and left that state (a
  // command started).
  virtual void onEditorQuiescent() {}
  virtual void onEditorBusy() {}
};
