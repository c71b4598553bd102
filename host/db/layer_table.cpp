/*
 * Keeps the off, frozen and locked states and the material of a layer, and gives layers a material
 * when they join the table. Each setter asks for write access before it touches its field. Reading
 * and writing let the base class go first, then announce this class to the filer and use the same
 * keys in the same order.
 */
#include "hostapi/db/layer_table.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbLayerTableRecord, NyDbSymbolTableRecord)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbLayerTable, NyDbSymbolTable)

NyDbLayerTableRecord::NyDbLayerTableRecord() = default;
NyDbLayerTableRecord::~NyDbLayerTableRecord() = default;

Korb::ErrorStatus NyDbLayerTableRecord::setIsOff(bool off) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  off_ = off;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  frozen_ = frozen;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLayerTableRecord::setIsLocked(bool locked) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  locked_ = locked;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLayerTableRecord::setMaterialId(const NyDbObjectId& materialId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  materialId_ = materialId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLayerTableRecord::dwgOutFields(NyDbDwgFiler* filer) const {
  // The filer is passed on without a null check, so callers must supply one.
  if (const Korb::ErrorStatus es = NyDbSymbolTableRecord::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbLayerTableRecord::desc());
  filer->writeBool("off", off_);
  filer->writeBool("frozen", frozen_);
  filer->writeBool("locked", locked_);
  filer->writeObjectId("material", materialId_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLayerTableRecord::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbSymbolTableRecord::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbLayerTableRecord::desc());
  // The braced list runs all four reads, left to right, before the first status is looked at. A
  // bad "off" therefore does not keep the others from being read, and the earliest failure is the
  // one returned.
  for (auto es : {filer->readBool("off", off_), filer->readBool("frozen", frozen_),
                  filer->readBool("locked", locked_), filer->readObjectId("material", materialId_)}) {
    if (es != Korb::eOk) return es;
  }
  return Korb::eOk;
}

NyDbLayerTable::NyDbLayerTable() = default;
NyDbLayerTable::~NyDbLayerTable() = default;

const NyRxClass* NyDbLayerTable::recordClass() const {
  return NyDbLayerTableRecord::desc();
}

void NyDbLayerTable::recordAdded(NyDbSymbolTableRecord* record) {
  auto* layer = NyDbLayerTableRecord::cast(record);
  // A layer that already has a material keeps it; one without gets the database's global material.
  // A table outside a database has none to give. The record has to be open for write at this
  // point, since setMaterialId asks for it.
  if (layer != nullptr && layer->materialId().isNull() && database() != nullptr) {
    layer->setMaterialId(database()->globalMaterial());
  }
}
