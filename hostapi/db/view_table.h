#pragma once
// Named views: the view table and its records. A database made with defaults has an empty view
// table; a drawing file without one is read without one. A view may have a camera object (see
// camera.h), which it owns: erasing the view erases its camera.
#include "hostapi/db/viewport_table.h"

class NyDbCamera;

class KORB_API NyDbViewTableRecord : public NyDbAbstractViewTableRecord {
 public:
  NYRX_DECLARE_MEMBERS(NyDbViewTableRecord);
  NyDbViewTableRecord();
  ~NyDbViewTableRecord() override;

  // The camera object of the view, or null.
  NyDbObjectId camera() const { return camera_; }
  // Makes the camera the view's camera: a new camera is added to the record's database, owned by
  // the record, names the record as its view, and stays open for write for the caller to close; an
  // old camera is erased. eNotOpenForWrite, eNullPtr, eNoDatabase, eInvalidInput for a camera that
  // is in a database already.
  Korb::ErrorStatus setCamera(NyDbObjectId& cameraId, NyDbCamera* camera);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId camera_;
};

class KORB_API NyDbViewTable : public NyDbSymbolTable {
 public:
  NYRX_DECLARE_MEMBERS(NyDbViewTable);
  NyDbViewTable();
  ~NyDbViewTable() override;

 protected:
  const NyRxClass* recordClass() const override;
};
