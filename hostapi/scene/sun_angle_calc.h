#pragma once
// Where the sun stands for a date, a time and a place on Earth: altitude, azimuth and the vector
// towards it in drawing coordinates.
#include "hostapi/db/date.h"
#include "hostapi/db/geometry.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyDbSun;
class NyDbDatabase;

// A drawing's place, as its LATITUDE, LONGITUDE, TIMEZONE and NORTHDIRECTION keep it.
struct NySunPlace {
  double latitude = 37.795;      // degrees, north positive
  double longitude = -122.3942;  // degrees, east positive
  int timeZone = -8000;          // hours from UTC times 1000 (-8000 is UTC-8, 5500 is UTC+5:30)
  double northDirection = 0;     // degrees counterclockwise from the drawing's Y axis to north
};

// The observer's surroundings; the refraction near the horizon depends on them.
struct NySunObserver {
  double elevation = 0;     // metres above sea level
  double pressure = 1010;   // millibars
  double temperature = 10;  // degrees Celsius
  double deltaT = 69;       // seconds between terrestrial and universal time
};

struct NySunAngles {
  double altitude = 0;                 // degrees above the horizon, refraction included
  double azimuth = 0;                  // degrees from north towards east
  NyGeVector3d sourceVector{0, 0, 1};  // unit vector from the scene towards the sun
};

class KORB_API SunAngleCalc {
 public:
  // eInvalidInput for a date that does not exist or a place out of range.
  static Korb::ErrorStatus runSunAngleCalc(const NyDbDate& localTime, bool daylightSaving,
                                           const NySunPlace& place, const NySunObserver& observer,
                                           NySunAngles& angles);
  // With the standard observer at sea level.
  static Korb::ErrorStatus runSunAngleCalc(const NyDbDate& localTime, bool daylightSaving,
                                           const NySunPlace& place, NySunAngles& angles);
  static bool isValidPlace(const NySunPlace& place);
};

class KORB_API LightingUtil {
 public:
  // The place of the drawing being edited, from its system variables.
  static NySunPlace currentPlace();
  // The sun's angles for its own date and time at the current drawing's place.
  static Korb::ErrorStatus SetSunAngle(const NyDbSun& sun, NySunAngles& angles);
};
