/*
 * Keeps the id of a view in a camera entity, files it after the entity's own fields, and can
 * supply cameras for a whole view table. That pass opens the records for reading, upgrades those
 * without a camera to writing and hands each a new camera.
 */
#include "hostapi/db/camera.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbCamera, NyDbEntity)

NyDbCamera::NyDbCamera() = default;
NyDbCamera::~NyDbCamera() = default;

// The write check comes first, so a refused call leaves the old id in place.
Korb::ErrorStatus NyDbCamera::setView(const NyDbObjectId& viewId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  view_ = viewId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCamera::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbCamera::desc());
  filer->writeObjectId("view", view_);
  return Korb::eOk;
}

// Must read in the order dwgOutFields writes: base fields, class marker, then the view id.
Korb::ErrorStatus NyDbCamera::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbCamera::desc());
  return filer->readObjectId("view", view_);
}

int nydbMakeViewCameras(NyDbDatabase* database) {
  if (database == nullptr) {
    return 0;
  }
  NyDbObjectPointer<NyDbViewTable> views(database->viewTableId(), NyDb::kForRead);
  if (!views) {
    return 0;
  }
  int made = 0;
  for (auto it = views->newIterator(); !it->done(); it->step()) {
    NyDbObjectId viewId;
    it->getRecordId(viewId);
    NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForRead);
    // Records that cannot be opened are passed over, and those with a camera keep it.
    if (!view || !view->camera().isNull()) {
      continue;
    }
    // A view open elsewhere keeps going without a camera until the next time.
    if (view->upgradeOpen() != Korb::eOk) {
      continue;
    }
    NyDbObjectPointer<NyDbCamera> camera;
    camera.create();
    camera->setDatabaseDefaults(database);
    NyDbObjectId cameraId;
    // Only cameras the view accepts are counted.
    if (view->setCamera(cameraId, camera.object()) == Korb::eOk) {
      ++made;
    }
  }
  return made;
}
