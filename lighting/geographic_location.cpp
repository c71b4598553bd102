/*
 * Reads where the drawing lies on the globe from its geographic data; both outputs are zeroed
 * first, so each failure leaves 0 and 0.
 */
#include "lighting/geographic_location.h"

#include "hostapi/db/geo_data.h"
#include "hostapi/db/open_object.h"

GeographicLocation readGeographicLocation(NyDbDatabase* database, double& latitude, double& longitude) {
  latitude = 0;
  longitude = 0;
  NyDbObjectId id;
  if (nydbGetGeoDataObjId(database, id) != Korb::eOk) return GeographicLocation::kNone;
  NyDbObjectPointer<NyDbGeoData> data(id, NyDb::kForRead);
  if (data.openStatus() != Korb::eOk) return GeographicLocation::kUnreadable;
  NyGePoint3d lonLatAlt;
  if (data->transformToLonLatAlt(data->designPoint(), lonLatAlt) != Korb::eOk)
    return GeographicLocation::kUnreadable;
  // The converted point holds the longitude in x and the latitude in y.
  latitude = lonLatAlt.y;
  longitude = lonLatAlt.x;
  return GeographicLocation::kRead;
}
