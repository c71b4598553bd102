#pragma once
// A transient reactor on one database object: told what happened to it. Reactors are not saved with
// the drawing and not owned by the object. The notices of a write open (erased, modified, closed,
// in this order) come after the open has been closed, never while the writer is still at work, so
// a reactor may open the object itself.
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class NyDbObject;

class KORB_API NyDbObjectReactor : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbObjectReactor);
  ~NyDbObjectReactor() override;

  // The object was changed by a write open that has been closed.
  virtual void objectModified(const NyDbObject* /*object*/) {}
  // The object was erased (erasing true) or unerased.
  virtual void objectErased(const NyDbObject* /*object*/, bool /*erasing*/) {}
  // A write open of the object has been closed (whether it changed anything or not).
  virtual void objectClosed(const NyDbObjectId& /*objectId*/) {}
  // The object is about to leave memory (its database is deleted, or it is deleted itself).
  virtual void objectGoodbye(const NyDbObject* /*object*/) {}
};
