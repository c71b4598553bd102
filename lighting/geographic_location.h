#pragma once
// The drawing's geographic location as the location pane shows it.
#include "hostapi/db/database.h"

enum class GeographicLocation { kNone, kUnreadable, kRead };

// Latitude and longitude (degrees) of the design point of the database's geographic data: kNone
// when the drawing has none, kUnreadable when it cannot be opened.
GeographicLocation readGeographicLocation(NyDbDatabase* database, double& latitude, double& longitude);
