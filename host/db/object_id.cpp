/*
 * Answers questions about an id by looking its object up on each call, without opening it.
 */
#include "hostapi/db/object_id.h"

#include "host/db/database_registry.h"
#include "host/db/object_access.h"
#include "hostapi/db/object.h"

const NyDbObjectId NyDbObjectId::kNull;

bool NyDbObjectId::isValid() const {
  return NyDbObjectAccess::find(*this) != nullptr;
}

// False for an id without an object as well; isValid, which also accepts erased objects, tells the
// two apart.
bool NyDbObjectId::isErased() const {
  const NyDbObject* object = NyDbObjectAccess::find(*this);
  return object != nullptr && object->isErased();
}

NyDbDatabase* NyDbObjectId::database() const {
  return isNull() ? nullptr : Korb::Db::findDatabase(serial_);
}

NyRxClass* NyDbObjectId::objectClass() const {
  const NyDbObject* object = NyDbObjectAccess::find(*this);
  return object != nullptr ? object->isA() : nullptr;
}
