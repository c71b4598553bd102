#pragma once
// Keeps the drawing's geographic-data object in step with its LATITUDE and LONGITUDE.
class NyDbDatabase;

namespace Korb::Db {

// Moves the reference point of the drawing's geographic data (when it has one) to the place.
void followPlace(NyDbDatabase& database, double latitude, double longitude);

}  // namespace Korb::Db
