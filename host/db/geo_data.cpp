/*
 * Ties a point of the drawing to a longitude, latitude and altitude and converts other points from
 * that pair, a north direction and the drawing's units. The object lives in the extension
 * dictionary of a block under NYDB_GEODATA_KEY: postToDb puts it there, nydbGetGeoDataObjId finds
 * it through model space and eraseFromDb takes it out. The block must be set before posting. The
 * place is also kept as the database's latitude and longitude; postToDb copies it to them, and
 * followPlace carries a change of place back to the object.
 */
#include "hostapi/db/geo_data.h"

#include <cmath>
#include <numbers>

#include "host/db/geo_place.h"
#include "host/db/object_access.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/units_conversion.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbGeoData, NyDbObject)

namespace {

constexpr double kEarthRadiusMetres = 6378137.0;
constexpr int kMetres = 6;

// Longitude is x and latitude is y. A NaN in either fails the range comparisons, so the altitude
// alone needs the finite test.
bool isPlace(const NyGePoint3d& point) {
  return std::isfinite(point.z) && point.y >= -90 && point.y <= 90 && point.x >= -180 && point.x <= 180;
}

// Accepts a vector of any length but zero, since users of the direction scale it themselves. The
// default z lets the two-dimensional north vector share the test.
bool isDirection(double x, double y, double z = 0) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && (x != 0 || y != 0 || z != 0);
}

double metresPerUnit(const NyDbDatabase* database) {
  // With no database the factor stays 1, so a drawing unit counts as a metre.
  double factor = 1.0;
  if (database != nullptr) nydbGetUnitsConversion(database->insunits(), kMetres, factor);
  return factor;
}

// The extension dictionary of the block, made when missing.
Korb::ErrorStatus blockDictionary(const NyDbObjectId& blockId, NyDbObjectId& dictionaryId) {
  NyDbObjectPointer<NyDbObject> block(blockId, NyDb::kForWrite);
  if (block.openStatus() != Korb::eOk) return block.openStatus();
  if (const Korb::ErrorStatus es = block->createExtensionDictionary(); es != Korb::eOk) return es;
  dictionaryId = block->extensionDictionary();
  return Korb::eOk;
}

}  // namespace

NyDbGeoData::NyDbGeoData() = default;
NyDbGeoData::~NyDbGeoData() = default;

Korb::ErrorStatus NyDbGeoData::setBlockTableRecordId(const NyDbObjectId& blockId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  block_ = blockId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::setDesignPoint(const NyGePoint3d& point) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // Drawing coordinates have no range to respect, so being finite is enough, unlike the reference
  // point below.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return Korb::eInvalidInput;
  requireWriteEnabled();
  designPoint_ = point;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::setReferencePoint(const NyGePoint3d& point) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isPlace(point)) return Korb::eInvalidInput;
  requireWriteEnabled();
  referencePoint_ = point;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::setNorthDirectionVector(const NyGeVector2d& north) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isDirection(north.x, north.y)) return Korb::eInvalidInput;
  requireWriteEnabled();
  north_ = north;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::setUpDirection(const NyGeVector3d& up) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isDirection(up.x, up.y, up.z)) return Korb::eInvalidInput;
  requireWriteEnabled();
  up_ = up;
  return Korb::eOk;
}

// Treats the ground around the reference point as flat: the offset from the design point is split
// into metres north and east, then turned into degrees on a sphere. With north along y and metres
// as units, 111319.49 to the north adds one degree of latitude. The error grows with distance from
// the reference point.
Korb::ErrorStatus NyDbGeoData::transformToLonLatAlt(const NyGePoint3d& point, NyGePoint3d& lonLatAlt) const {
  const double scale = metresPerUnit(database());
  // The stored north need not have unit length, and the setter and dwgInFields refuse a zero
  // vector, so it is scaled here.
  const double length = std::hypot(north_.x, north_.y);
  const double nx = north_.x / length, ny = north_.y / length;
  const double dx = point.x - designPoint_.x, dy = point.y - designPoint_.y;
  const double north = (dx * nx + dy * ny) * scale;
  const double east = (dx * ny - dy * nx) * scale;  // north turned a quarter clockwise
  constexpr double kDegrees = 180.0 / std::numbers::pi;
  const double latitude = referencePoint_.y + north / kEarthRadiusMetres * kDegrees;
  // Circles of latitude shrink by this cosine. At latitude 60 it is 0.5, so 111319.49 metres east
  // make two degrees of longitude.
  const double cosine = std::cos(referencePoint_.y / kDegrees);
  // At a pole the cosine is close to zero and the division below would give a meaningless
  // longitude. A latitude past a pole is refused and not folded back, and lonLatAlt is left
  // untouched.
  if (latitude < -90 || latitude > 90 || cosine < 1e-12) return Korb::eInvalidInput;
  double longitude = referencePoint_.x + east / (kEarthRadiusMetres * cosine) * kDegrees;
  // Brings the longitude back between -180 and 180, so 180.5 becomes -179.5.
  longitude = std::remainder(longitude, 360.0);
  lonLatAlt = {longitude, latitude, referencePoint_.z + (point.z - designPoint_.z) * scale};
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::postToDb(NyDbObjectId& id) {
  id = NyDbObjectId();
  if (isDatabaseResident()) return Korb::eInvalidInput;
  if (block_.isNull()) return Korb::eNullObjectId;
  NyDbDatabase* database = block_.database();
  if (database == nullptr) return Korb::eInvalidObjectId;
  NyDbObjectId existing;
  // A drawing whose model space already has geographic data refuses a second object. The lookup
  // comes before blockDictionary, so that refusal does not create a dictionary.
  if (nydbGetGeoDataObjId(database, existing) == Korb::eOk) return Korb::eDuplicateKey;
  NyDbObjectId dictionaryId;
  if (const Korb::ErrorStatus es = blockDictionary(block_, dictionaryId); es != Korb::eOk) return es;
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForWrite);
  if (dictionary.openStatus() != Korb::eOk) return dictionary.openStatus();
  if (const Korb::ErrorStatus es = dictionary->setAt(NYDB_GEODATA_KEY, this, id); es != Korb::eOk) return es;
  // Done once the dictionary has taken the object, so an earlier failure leaves the drawing's
  // place as it was.
  database->setLatitude(referencePoint_.y);
  database->setLongitude(referencePoint_.x);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::eraseFromDb() {
  if (!isDatabaseResident()) return Korb::eNoDatabase;
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  {
    // The braces end the dictionary pointer's life before erase() runs. A dictionary that cannot
    // be opened does not stop the erasing.
    NyDbObjectPointer<NyDbDictionary> dictionary(ownerId(), NyDb::kForWrite);
    if (dictionary.openStatus() == Korb::eOk) dictionary->remove(objectId());
  }
  return erase();
}

Korb::ErrorStatus NyDbGeoData::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGeoData::desc());
  filer->writeObjectId("block", block_);
  filer->writePoint3d("designPoint", designPoint_);
  filer->writePoint3d("referencePoint", referencePoint_);
  filer->writeJson("northDirection", NyDbJson::array({north_.x, north_.y}));
  filer->writeVector3d("upDirection", up_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGeoData::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGeoData::desc());
  NyGePoint3d design = designPoint_, reference = referencePoint_;
  NyGeVector3d up = up_;
  // The north vector has two components and is filed as a JSON array, so its shape and number
  // types are checked by hand below. A null value keeps the current north.
  NyDbJson north;
  for (const Korb::ErrorStatus es :
       {filer->readObjectId("block", block_), filer->readPoint3d("designPoint", design),
        filer->readPoint3d("referencePoint", reference), filer->readJson("northDirection", north),
        filer->readVector3d("upDirection", up)}) {
    if (es != Korb::eOk) return es;
  }
  if (!isPlace(reference)) {
    return filer->fail("referencePoint", L"longitude -180 to 180 and latitude -90 to 90 expected");
  }
  NyGeVector2d northVector = north_;
  if (!north.is_null()) {
    if (!north.is_array() || north.size() != 2 || !north[0].is_number() || !north[1].is_number()) {
      return filer->fail("northDirection", L"[x, y] expected");
    }
    northVector = {north[0].get<double>(), north[1].get<double>()};
  }
  if (!isDirection(northVector.x, northVector.y))
    return filer->fail("northDirection", L"a vector not zero expected");
  if (!isDirection(up.x, up.y, up.z)) return filer->fail("upDirection", L"a vector not zero expected");
  // The points and directions are assigned after all checks have passed, so a refused value does
  // not leave a mix of old and new ones.
  designPoint_ = design;
  referencePoint_ = reference;
  north_ = northVector;
  up_ = up;
  return Korb::eOk;
}

// Goes from model space to its extension dictionary and on to the entry. A missing link anywhere
// on the way gives eKeyNotFound, which callers take as a drawing without geographic data.
Korb::ErrorStatus nydbGetGeoDataObjId(const NyDbDatabase* database, NyDbObjectId& id) {
  id = NyDbObjectId();
  if (database == nullptr) return Korb::eNullPtr;
  const NyDbObject* block = NyDbObjectAccess::findLive(database->modelSpaceId());
  if (block == nullptr) return Korb::eKeyNotFound;
  const auto* dictionary = NyDbDictionary::cast(NyDbObjectAccess::findLive(block->extensionDictionary()));
  if (dictionary == nullptr || dictionary->getAt(NYDB_GEODATA_KEY, id) != Korb::eOk)
    return Korb::eKeyNotFound;
  // An entry whose object findLive does not return counts as absent, so postToDb can then post a
  // new one.
  if (NyDbObjectAccess::findLive(id) == nullptr) {
    id = NyDbObjectId();
    return Korb::eKeyNotFound;
  }
  return Korb::eOk;
}

namespace Korb::Db {

void followPlace(NyDbDatabase& database, double latitude, double longitude) {
  NyDbObjectId id;
  if (nydbGetGeoDataObjId(&database, id) != Korb::eOk) return;
  NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForWrite);
  if (geoData.openStatus() != Korb::eOk) return;
  const NyGePoint3d reference = geoData->referencePoint();
  // Writes when the place differs, so an object that already agrees is not touched. The altitude
  // is carried over because the caller supplies latitude and longitude alone.
  if (reference.x != longitude || reference.y != latitude) {
    geoData->setReferencePoint({longitude, latitude, reference.z});
  }
}

}  // namespace Korb::Db
