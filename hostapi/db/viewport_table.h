#pragma once
// Views: the abstract view record (the camera of a view: target, direction, lens, perspective, the
// size of the view, its background and its sun), and the viewport table whose record "*Active" is
// the model-space viewport of every drawing made with defaults.
#include "hostapi/db/geometry.h"
#include "hostapi/db/symbol_table.h"

inline constexpr const wchar_t* NYDB_ACTIVE_VIEWPORT = L"*Active";

class KORB_API NyDbAbstractViewTableRecord : public NyDbSymbolTableRecord {
 public:
  NYRX_DECLARE_MEMBERS(NyDbAbstractViewTableRecord);
  NyDbAbstractViewTableRecord();
  ~NyDbAbstractViewTableRecord() override;

  NyGePoint3d target() const { return target_; }
  Korb::ErrorStatus setTarget(const NyGePoint3d& target);
  // From the target towards the camera.
  NyGeVector3d viewDirection() const { return viewDirection_; }
  // eInvalidInput for a zero vector.
  Korb::ErrorStatus setViewDirection(const NyGeVector3d& direction);
  // The lens length in millimetres (of a 35 mm camera); eInvalidInput unless positive.
  double lensLength() const { return lensLength_; }
  Korb::ErrorStatus setLensLength(double length);
  bool perspectiveEnabled() const { return perspective_; }
  Korb::ErrorStatus setPerspectiveEnabled(bool enabled);
  // The size of the view in drawing units; eInvalidInput unless positive.
  double width() const { return width_; }
  Korb::ErrorStatus setWidth(double width);
  double height() const { return height_; }
  Korb::ErrorStatus setHeight(double height);

  NyDbObjectId background() const { return background_; }
  Korb::ErrorStatus setBackground(const NyDbObjectId& backgroundId);
  NyDbObjectId sunId() const { return sun_; }
  // Makes the sun the view's sun: a new sun object is added to the record's database, owned by the
  // record, and stays open for write for the caller to close. The old sun is erased unless asked
  // otherwise. eNotOpenForWrite, eNullPtr, eNoDatabase, eInvalidObjectId for a sun of another
  // database.
  Korb::ErrorStatus setSun(NyDbObjectId& sunId, NyDbObject* sun, bool eraseOldSun = true);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyGePoint3d target_;
  NyGeVector3d viewDirection_ = NyGeVector3d::kZAxis();
  double lensLength_ = 50.0;
  bool perspective_ = false;
  double width_ = 12.0;
  double height_ = 9.0;
  NyDbObjectId background_;
  NyDbObjectId sun_;
};

class KORB_API NyDbViewportTableRecord : public NyDbAbstractViewTableRecord {
 public:
  NYRX_DECLARE_MEMBERS(NyDbViewportTableRecord);
  NyDbViewportTableRecord();
  ~NyDbViewportTableRecord() override;
};

class KORB_API NyDbViewportTable : public NyDbSymbolTable {
 public:
  NYRX_DECLARE_MEMBERS(NyDbViewportTable);
  NyDbViewportTable();
  ~NyDbViewportTable() override;

 protected:
  const NyRxClass* recordClass() const override;
};
