/*
 * Gives drawing entities their common properties: a layer and a material held as object ids, a
 * visibility and a texture mapper, with their filing. The setters for layer and material share one
 * reference check and store the id only when it passes. Transforming and measuring are refused
 * here with eNotApplicable, and getTransformedCopy builds on whatever transformBy the object's own
 * class supplies.
 */
#include "hostapi/db/entity.h"

#include <memory>

#include "host/db/gi_json.h"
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
  // An entity outside a database has no database to compare with, so any id that is not null
  // passes and its class is not looked at.
  if (!entity.isDatabaseResident()) {
    return Korb::eOk;
  }
  const NyDbObject* target = NyDbObjectAccess::find(id);
  // A target that is not found and one in another database give the same error; a wrong class is
  // told apart below.
  if (target == nullptr || target->database() != entity.database()) {
    return Korb::eInvalidObjectId;
  }
  return target->isKindOf(aClass) ? Korb::eOk : Korb::eWrongObjectType;
}

}  // namespace

Korb::ErrorStatus NyDbEntity::setLayer(const NyDbObjectId& layerId) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // Checked before requireWriteEnabled, so a refused id leaves the entity as it was.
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

// The test setMaterial applies, without storing the id or asking for write access.
Korb::ErrorStatus NyDbEntity::checkMaterialReference(const NyDbObjectId& materialId) const {
  return checkReference(*this, materialId, NyDbMaterial::desc());
}

Korb::ErrorStatus NyDbEntity::materialMapper(NyGiMapper& mapper) const {
  mapper = mapper_;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::setMaterialMapper(const NyGiMapper& mapper, bool /*doSubents*/) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  mapper_ = mapper;
  // A mapper whose whole auto-transform value is kObject is kept as kObjectFrame, so
  // materialMapper and the filed data show the replaced value. A value that combines kObject with
  // other bits is left alone.
  if (mapper.autoTransform() == NyGiMapper::kObject) mapper_.setAutoTransform(NyGiMapper::kObjectFrame);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::transformBy(const NyGeMatrix3d& /*transform*/) {
  return Korb::eNotApplicable;
}

// Creates an object of the entity's runtime class, copies this entity into it and transforms the
// copy, leaving the source unchanged. The unique_ptr frees the copy when a step fails, and copy
// then stays null; on success the caller owns the result. An entity whose transformBy is the one
// above gets eNotApplicable.
Korb::ErrorStatus NyDbEntity::getTransformedCopy(const NyGeMatrix3d& transform, NyDbEntity*& copy) const {
  copy = nullptr;
  std::unique_ptr<NyDbEntity> made(NyDbEntity::cast(isA()->create()));
  if (!made) return Korb::eNotApplicable;
  if (const Korb::ErrorStatus es = made->copyFrom(this); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es = made->transformBy(transform); es != Korb::eOk) return es;
  copy = made.release();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::getGeomExtents(NyDbExtents& /*extents*/) const {
  return Korb::eNotApplicable;
}

Korb::ErrorStatus NyDbEntity::setVisibility(NyDb::Visibility visibility) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  visibility_ = visibility;
  return Korb::eOk;
}

// Fills in null ids and leaves those already chosen, so it can be called again without losing a
// layer or material.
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
  // A default mapper is left out of the data; dwgInFields keeps its current mapper when it finds
  // none.
  if (mapper_ != NyGiMapper()) filer->writeJson("mapper", Korb::Db::mapperJson(mapper_));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEntity::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbEntity::desc());
  // The filer deals in a bool and the member is an enumeration, so the current visibility goes
  // through a local and back.
  bool visible = visibility_ == NyDb::kVisible;
  for (auto es : {filer->readObjectId("layer", layerId_), filer->readObjectId("material", materialId_),
                  filer->readBool("visible", visible)}) {
    if (es != Korb::eOk) return es;
  }
  NyDbJson mapper;
  filer->readJson("mapper", mapper);
  if (!mapper.is_null()) {
    if (const Korb::ErrorStatus es = Korb::Db::readMapper(*filer, "mapper", mapper, mapper_); es != Korb::eOk)
      return es;
  }
  visibility_ = visible ? NyDb::kVisible : NyDb::kInvisible;
  return Korb::eOk;
}
