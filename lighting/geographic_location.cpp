#include "lighting/geographic_location.h"

GeographicLocation readGeographicLocation(NyDbDatabase* /*database*/, double& latitude, double& longitude) {
  // Drawings of this host carry no geographic data object yet.
  latitude = 0;
  longitude = 0;
  return GeographicLocation::kNone;
}
