/*
 * Turns an id into a pointer to an opened object. The open state changes in the last step, after
 * the checks, so a refused open leaves nothing to close and the caller's pointer null.
 */
#include "hostapi/db/open_object.h"

#include "host/db/database_registry.h"
#include "host/db/object_access.h"
#include "host/testkit/failures.h"
#include "hostapi/rx/rx_class.h"

Korb::ErrorStatus nydbOpenNyDbObject(NyDbObject*& object, const NyDbObjectId& id, NyDb::OpenMode mode,
                                     bool openErased, const NyRxClass* requiredClass) {
  object = nullptr;
  if (id.isNull()) {
    return Korb::eNullObjectId;
  }
  NyDbObject* found = NyDbObjectAccess::find(id);
  if (found == nullptr) {
    return Korb::eInvalidObjectId;
  }
  if (found->isErased() && !openErased) {
    return Korb::eWasErased;
  }
  // A subclass of the required class passes too; null accepts whatever is found.
  if (requiredClass != nullptr && !found->isKindOf(requiredClass)) {
    return Korb::eWrongObjectType;
  }
  // A test stands in for an object the undo holds open.
  if (mode != NyDb::kForNotify && Korb::Testkit::anyFailureArmed() &&
      Korb::Testkit::shouldFail(L"openForUndo:" + found->handle().toText())) {
    return Korb::eWasOpenForUndo;
  }
  // A locked layer stops writing alone; its entities can still be read and opened for notify.
  if (mode == NyDb::kForWrite && NyDbObjectAccess::isOnLockedLayer(*found)) {
    return Korb::eOnLockedLayer;
  }
  if (const Korb::ErrorStatus es = NyDbObjectAccess::open(found, mode); es != Korb::eOk) {
    return es;
  }
  object = found;
  return Korb::eOk;
}
