#pragma once
// Reactors on the host's graphics viewports, told as viewports come and go.
#include "hostapi/korb_api.h"

class NyViewport;

class KORB_API NyViewportReactor {
 public:
  virtual ~NyViewportReactor();
  virtual void viewportCreated(NyViewport* /*viewport*/) {}
  virtual void viewportToBeDestroyed(NyViewport* /*viewport*/) {}
};

// 0 when added; 33 when the reactor is there already, 506 for null.
KORB_API int nyedNyViewportAddReactor(NyViewportReactor* reactor);
// 0 when removed; 33 when it is not there, 506 for null.
KORB_API int nyedNyViewportRemoveReactor(NyViewportReactor* reactor);
