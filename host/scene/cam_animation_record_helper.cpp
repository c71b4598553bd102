/*
 * Finds the id of the xrecord with the animation settings by going from the database's motion path
 * dictionary to its extension dictionary and looking up one key there. The caller's id is set only
 * when each step has succeeded.
 */
#include "hostapi/scene/cam_animation_record_helper.h"

#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/path_dictionaries.h"

Korb::ErrorStatus NyCamAnimationRecordHelper::getXRecId(NyDbDatabase* database, NyDbObjectId& xrecordId) {
  NyDbDictionary* opened = nullptr;
  if (const Korb::ErrorStatus es = nydbGetMotionPathDictionary(database, opened, NyDb::kForRead, false);
      es != Korb::eOk) {
    return es;
  }
  NyDbObjectPointer<NyDbDictionary> motionPaths(opened);
  if (!motionPaths || motionPaths->extensionDictionary().isNull()) return Korb::eKeyNotFound;
  NyDbObjectPointer<NyDbDictionary> extension(motionPaths->extensionDictionary(), NyDb::kForRead);
  if (!extension) return extension.openStatus();
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = extension->getAt(NYCAM_ANIMATION_SETTINGS_KEY, id); es != Korb::eOk)
    return es;
  // The class is asked of the id itself, so a wrong entry is refused without opening it.
  if (id.objectClass() == nullptr || !id.objectClass()->isDerivedFrom(NyDbXrecord::desc())) {
    return Korb::eWrongObjectType;
  }
  xrecordId = id;
  return Korb::eOk;
}
