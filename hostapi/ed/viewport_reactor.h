#pragma once
// The host's graphics viewports and the reactors told as they come and go. Every open drawing has
// one for its model-space viewport record and one for each viewport of its layout.
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class KORB_API NyViewport {
 public:
  NyViewport(const NyDbObjectId& vportEntityId, const NyDbObjectId& vpRecId)
      : vportEntityId_(vportEntityId), vpRecId_(vpRecId) {}
  // The layout viewport entity it shows; null for the model-space viewport.
  NyDbObjectId vportEntityId() const { return vportEntityId_; }
  // The viewport table record it shows; null for a layout viewport.
  NyDbObjectId vpRecId() const { return vpRecId_; }

 private:
  NyDbObjectId vportEntityId_;
  NyDbObjectId vpRecId_;
};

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

// The graphics viewports of every open drawing; the host owns them.
KORB_API std::vector<NyViewport*> getAllViewports();
