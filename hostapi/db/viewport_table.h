#pragma once
// Views: the abstract view record (the camera of a view: target, direction, lens, perspective, the
// size, centre and twist of the view, its clipping planes, its visual style, background and sun),
// and the viewport table whose record "*Active" is the model-space viewport of every drawing made
// with defaults.
#include <map>

#include "hostapi/db/geometry.h"
#include "hostapi/db/gi_photographic_exposure.h"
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
  // The centre of the view in its display plane.
  NyGePoint2d centerPoint() const { return center_; }
  Korb::ErrorStatus setCenterPoint(const NyGePoint2d& center);
  // The rotation of the view about its view direction, in radians; eInvalidInput when not finite.
  double viewTwist() const { return twist_; }
  Korb::ErrorStatus setViewTwist(double angle);
  // Clipping planes at distances from the target along the view direction.
  bool frontClipEnabled() const { return frontClip_; }
  Korb::ErrorStatus setFrontClipEnabled(bool enabled);
  bool backClipEnabled() const { return backClip_; }
  Korb::ErrorStatus setBackClipEnabled(bool enabled);
  double frontClipDistance() const { return frontClipDistance_; }
  Korb::ErrorStatus setFrontClipDistance(double distance);
  double backClipDistance() const { return backClipDistance_; }
  Korb::ErrorStatus setBackClipDistance(double distance);
  // The visual style the view is shown in, or null. For a record in a database: eInvalidObjectId
  // for an object of another database or none, eWrongObjectType for one that is not a visual style.
  NyDbObjectId visualStyle() const { return visualStyle_; }
  Korb::ErrorStatus setVisualStyle(const NyDbObjectId& visualStyleId);

  NyDbObjectId background() const { return background_; }
  Korb::ErrorStatus setBackground(const NyDbObjectId& backgroundId);
  // The background it had of a drawable type before another took its place; null when none.
  NyDbObjectId previousBackground(int drawableType) const;
  Korb::ErrorStatus setPreviousBackground(const NyDbObjectId& backgroundId, int drawableType);
  // The tone operator the view is rendered with.
  const NyGiPhotographicExposureParameters& toneOperatorParameters() const { return tone_; }
  Korb::ErrorStatus setToneOperatorParameters(const NyGiPhotographicExposureParameters& parameters);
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
  NyGePoint2d center_;
  double twist_ = 0.0;
  bool frontClip_ = false;
  bool backClip_ = false;
  double frontClipDistance_ = 0.0;
  double backClipDistance_ = 0.0;
  NyDbObjectId visualStyle_;
  NyDbObjectId background_;
  std::map<int, NyDbObjectId> previousBackgrounds_;
  NyGiPhotographicExposureParameters tone_;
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
