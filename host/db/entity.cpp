#include "hostapi/db/entity.h"

#include "host/db/object_access.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbEntity, NyDbObject)

NyDbEntity::NyDbEntity() = default;
NyDbEntity::~NyDbEntity() = default;

namespace {

// An id an entity may take: not null, and for an entity in a database one of an object of that
// database and of the class.
Korb::ErrorStatus checkReference(const NyDbEntity& entity, const NyDbObjectId& id, const NyRxClass* aClass) {
  if (id.isNull()) {
    return Korb::eNullObjectId;
  }
  if (!entity.isDatabaseResident()) {
    return Korb::eOk;
  }
  const NyDbObject* target = NyDbObjectAccess::find(id);
  if (target == nullptr || target->database() != entity.database()) {
    return Korb::eInvalidObjectId;
  }
  return target->isKindOf(aClass) ? Korb::eOk : Korb::eWrongObjectType;
}

}  // namespace

Korb::ErrorStatus NyDbEntity::setLayer(const NyDbObjectId& layerId) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (const Korb::ErrorStatus es = checkReference(*this, layerId, NyDbLayerTableRecord::desc());
      es != Korb::eOk) {
    return es;
  }
  requireWriteEnabled();
  layerId_ = layerId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::setMaterial(const NyDbObjectId& materialId, bool /*doSubents*/) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (const Korb::ErrorStatus es = checkReference(*this, materialId, NyDbMaterial::desc()); es != Korb::eOk) {
    return es;
  }
  requireWriteEnabled();
  materialId_ = materialId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::setVisibility(NyDb::Visibility visibility) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  visibility_ = visibility;
  return Korb::eOk;
}

void NyDbEntity::setDatabaseDefaults(NyDbDatabase* database) {
  if (database == nullptr) {
    return;
  }
  if (layerId_.isNull()) {
    layerId_ = database->layerZero();
  }
  if (materialId_.isNull()) {
    materialId_ = database->byLayerMaterial();
  }
}

Korb::ErrorStatus NyDbEntity::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbEntity::desc());
  filer->writeObjectId("layer", layerId_);
  filer->writeObjectId("material", materialId_);
  filer->writeBool("visible", visibility_ == NyDb::kVisible);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbEntity::desc());
  bool visible = visibility_ == NyDb::kVisible;
  for (auto es : {filer->readObjectId("layer", layerId_), filer->readObjectId("material", materialId_),
                  filer->readBool("visible", visible)}) {
    if (es != Korb::eOk) return es;
  }
  visibility_ = visible ? NyDb::kVisible : NyDb::kInvisible;
  return Korb::eOk;
}
