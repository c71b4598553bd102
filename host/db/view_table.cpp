/*
 * Adds an owned camera to the shared view record and names the record class of the view table. The
 * camera is kept as an id: setCamera places the object in the database, and the two filer methods
 * carry the id after the base class's fields.
 */
#include "hostapi/db/view_table.h"

#include "host/db/object_access.h"
#include "hostapi/db/camera.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbViewTableRecord, NyDbAbstractViewTableRecord)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbViewTable, NyDbSymbolTable)

NyDbViewTableRecord::NyDbViewTableRecord() = default;
NyDbViewTableRecord::~NyDbViewTableRecord() = default;

// Takes only a camera that is not yet in a database, and makes it a child of this record. The
// record must itself be resident, since the camera is added to its database.
Korb::ErrorStatus NyDbViewTableRecord::setCamera(NyDbObjectId& cameraId, NyDbCamera* camera) {
  cameraId = NyDbObjectId();
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (camera == nullptr) return Korb::eNullPtr;
  if (!isDatabaseResident()) return Korb::eNoDatabase;
  if (camera->isDatabaseResident()) return Korb::eInvalidInput;
  requireWriteEnabled();
  // The replaced camera is erased without asking, unlike a replaced sun, where the caller chooses.
  if (NyDbObject* old = NyDbObjectAccess::findLive(camera_); old != nullptr) {
    NyDbObjectAccess::setErased(old, true);
  }
  camera->setView(objectId());
  cameraId = NyDbObjectAccess::add(database(), camera, objectId());
  camera_ = cameraId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewTableRecord::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbAbstractViewTableRecord::dwgOutFields(filer); es != Korb::eOk)
    return es;
  filer->beginClass(NyDbViewTableRecord::desc());
  // A copy names the same camera without owning it.
  filer->writeObjectId("camera", camera_,
                       filer->filerType() == NyDb::kCopyFiler ? NyDb::kPointerRef : NyDb::kOwnershipRef);
  return Korb::eOk;
}

// Reads in the order dwgOutFields writes: base fields first, then this class's section.
Korb::ErrorStatus NyDbViewTableRecord::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbAbstractViewTableRecord::dwgInFields(filer); es != Korb::eOk)
    return es;
  filer->beginClass(NyDbViewTableRecord::desc());
  return filer->readObjectId("camera", camera_);
}

NyDbViewTable::NyDbViewTable() = default;
NyDbViewTable::~NyDbViewTable() = default;

const NyRxClass* NyDbViewTable::recordClass() const {
  return NyDbViewTableRecord::desc();
}
