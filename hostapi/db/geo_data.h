#pragma once
// The drawing's geographic data: where a design point of the drawing lies on Earth, which way north
// and up point there. One per drawing, kept in the extension dictionary of its block (model space)
// under "KORB_GEOGRAPHICDATA" and saved with the drawing. Posting it, and setting the drawing's
// LATITUDE or LONGITUDE, keep its reference point and those two values in step.
#include "hostapi/db/geometry.h"
#include "hostapi/db/object.h"

inline constexpr const wchar_t* NYDB_GEODATA_KEY = L"KORB_GEOGRAPHICDATA";

class KORB_API NyDbGeoData : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbGeoData);
  NyDbGeoData();
  ~NyDbGeoData() override;

  // The block the data belongs to (model space).
  NyDbObjectId blockTableRecordId() const { return block_; }
  Korb::ErrorStatus setBlockTableRecordId(const NyDbObjectId& blockId);
  // A point of the drawing, in drawing units.
  NyGePoint3d designPoint() const { return designPoint_; }
  Korb::ErrorStatus setDesignPoint(const NyGePoint3d& point);
  // Where the design point lies: x longitude and y latitude in degrees (east and north positive), z
  // the altitude in metres. eInvalidInput for a latitude outside -90 to 90 or a longitude outside
  // -180 to 180.
  NyGePoint3d referencePoint() const { return referencePoint_; }
  Korb::ErrorStatus setReferencePoint(const NyGePoint3d& point);
  // North in the drawing's XY plane, and up; eInvalidInput for a zero vector.
  NyGeVector2d northDirectionVector() const { return north_; }
  Korb::ErrorStatus setNorthDirectionVector(const NyGeVector2d& north);
  NyGeVector3d upDirection() const { return up_; }
  Korb::ErrorStatus setUpDirection(const NyGeVector3d& up);

  // The longitude, latitude (degrees) and altitude (metres) of a point of the drawing, on a sphere
  // of the Earth's equatorial radius about the reference point; drawing units are taken in the
  // database's INSUNITS (metres when unitless).
  Korb::ErrorStatus transformToLonLatAlt(const NyGePoint3d& designPoint, NyGePoint3d& lonLatAlt) const;

  // Adds a new geographic-data object to the database of its block and makes its reference point
  // the drawing's LATITUDE and LONGITUDE; it stays open for write for the caller to close.
  // eNullObjectId without a block, eInvalidInput for an object in a database already, eDuplicateKey
  // when the drawing has one.
  Korb::ErrorStatus postToDb(NyDbObjectId& id);
  // Takes the object out of the drawing and erases it; it must be open for write.
  Korb::ErrorStatus eraseFromDb();

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId block_;
  NyGePoint3d designPoint_;
  NyGePoint3d referencePoint_;
  NyGeVector2d north_{0.0, 1.0};
  NyGeVector3d up_{0.0, 0.0, 1.0};
};

// The drawing's geographic-data object; eKeyNotFound when it has none, eNullPtr for no database.
KORB_API Korb::ErrorStatus nydbGetGeoDataObjId(const NyDbDatabase* database, NyDbObjectId& id);
