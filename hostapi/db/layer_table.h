#pragma once
// The layer table and its records. Layer "0" is in every drawing made with defaults.
#include "hostapi/db/symbol_table.h"

class KORB_API NyDbLayerTableRecord : public NyDbSymbolTableRecord {
 public:
  NYRX_DECLARE_MEMBERS(NyDbLayerTableRecord);
  NyDbLayerTableRecord();
  ~NyDbLayerTableRecord() override;

  bool isOff() const { return off_; }
  Korb::ErrorStatus setIsOff(bool off);
  bool isFrozen() const { return frozen_; }
  Korb::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return locked_; }
  Korb::ErrorStatus setIsLocked(bool locked);
  // The material of the layer's objects that take their material by layer.
  NyDbObjectId materialId() const { return materialId_; }
  Korb::ErrorStatus setMaterialId(const NyDbObjectId& materialId);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  bool off_ = false;
  bool frozen_ = false;
  bool locked_ = false;
  NyDbObjectId materialId_;
};

class KORB_API NyDbLayerTable : public NyDbSymbolTable {
 public:
  NYRX_DECLARE_MEMBERS(NyDbLayerTable);
  NyDbLayerTable();
  ~NyDbLayerTable() override;

 protected:
  const NyRxClass* recordClass() const override;
  // A new layer without a material gets the drawing's Global material, as layer "0" has.
  void recordAdded(NyDbSymbolTableRecord* record) override;
};
