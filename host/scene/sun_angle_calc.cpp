/*
 * Calculates where the sun stands in the sky, and the vector towards it in the drawing, from a
 * local clock time and a place on the earth. The clock time becomes a Julian day, libnova gives
 * the sun's position for it, and corrections for the date's equinox, aberration, parallax and
 * refraction follow in that order. LightingUtil supplies the place from system variables and runs
 * the calculation for a sun object. Angles are in degrees until the final vector is built.
 */
#include "hostapi/scene/sun_angle_calc.h"

#include <libnova/julian_day.h>
#include <libnova/parallax.h>
#include <libnova/precession.h>
#include <libnova/refraction.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>

#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/sun.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAberrationArcSeconds = 20.4898;

double radians(double degrees) {
  return degrees * kPi / 180.0;
}

// The Julian day in universal time of a local clock reading.
double universalJulianDay(const NyDbDate& local, bool daylightSaving, int timeZone) {
  ln_date date{local.year(), local.month(),  local.day(),
               local.hour(), local.minute(), static_cast<double>(local.second())};
  // The time zone is in thousandths of an hour, positive to the east, so 5500 is five and a half
  // hours. Noon at -8000 with daylight saving has an offset of -7 hours and becomes 19:00
  // universal time.
  const double offsetHours = timeZone / 1000.0 + (daylightSaving ? 1.0 : 0.0);
  return ln_get_julian_day(&date) - offsetHours / 24.0;
}

// The sun's apparent place for the equinox of the date. libnova gives its place for J2000 with
// nutation; it is carried to the date's equinox and the annual aberration is applied along the
// ecliptic.
ln_equ_posn apparentSun(double julianEphemerisDay, double& distance) {
  ln_helio_posn geometric;
  ln_get_solar_geom_coords(julianEphemerisDay, &geometric);
  distance = geometric.R;
  ln_equ_posn j2000;
  ln_get_solar_equ_coords(julianEphemerisDay, &j2000);
  ln_equ_posn ofDate;
  ln_get_equ_prec(&j2000, julianEphemerisDay, &ofDate);
  ln_lnlat_posn ecliptic;
  ln_get_ecl_from_equ(&ofDate, julianEphemerisDay, &ecliptic);
  // Dividing by 3600 turns arc seconds into degrees. At distance 1 the shift is about 0.0057
  // degrees, and it shrinks as the distance grows.
  ecliptic.lng -= kAberrationArcSeconds / 3600.0 / distance;
  ln_equ_posn apparent;
  ln_get_equ_from_ecl(&ecliptic, julianEphemerisDay, &apparent);
  return apparent;
}

// Azimuth from north towards east, turned into the drawing by its north direction.
NyGeVector3d sourceVectorOf(double altitude, double azimuth, double northDirection) {
  // Azimuth runs clockwise from north, plan angles anticlockwise from the x axis, hence the
  // subtraction. With a north direction of 0, azimuth 0 gives 90 degrees, along +y, and azimuth 90
  // gives 0, along +x.
  const double planAngle = radians(90.0 + northDirection - azimuth);
  const double alt = radians(altitude);
  return {std::cos(alt) * std::cos(planAngle), std::cos(alt) * std::sin(planAngle), std::sin(alt)};
}

double numberOf(const wchar_t* name, double fallback) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != RTNORM) return fallback;
  // The variable may hold a double, an int or a short; a value of another type counts as not
  // found.
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<int>(&value)) return *i;
  if (const auto* s = std::get_if<short>(&value)) return *s;
  return fallback;
}

}  // namespace

bool SunAngleCalc::isValidPlace(const NySunPlace& place) {
  // NaN would slip past some comparisons, so finiteness is tested separately. The zone limits mean
  // 12 hours west to 14 hours east, and the north direction may be any finite angle.
  return std::isfinite(place.latitude) && std::abs(place.latitude) <= 90 && std::isfinite(place.longitude) &&
         std::abs(place.longitude) <= 180 && place.timeZone >= -12000 && place.timeZone <= 14000 &&
         std::isfinite(place.northDirection);
}

Korb::ErrorStatus SunAngleCalc::runSunAngleCalc(const NyDbDate& localTime, bool daylightSaving,
                                                const NySunPlace& place, const NySunObserver& observer,
                                                NySunAngles& angles) {
  if (!NyDbDate::isValidDate(localTime.year(), localTime.month(), localTime.day()) || !isValidPlace(place)) {
    return Korb::eInvalidInput;
  }
  const double julianDay = universalJulianDay(localTime, daylightSaving, place.timeZone);
  // deltaT is in seconds, 86400 to the day. The sun's own position uses this ephemeris day;
  // parallax and sidereal time, which follow the earth's rotation, use julianDay.
  const double julianEphemerisDay = julianDay + observer.deltaT / 86400.0;
  double distance = 1;
  const ln_equ_posn geocentric = apparentSun(julianEphemerisDay, distance);

  // Longitude comes first in libnova's struct, the reverse of the usual spoken order.
  ln_lnlat_posn site{place.longitude, place.latitude};
  ln_equ_posn parallax;
  ln_get_parallax(const_cast<ln_equ_posn*>(&geocentric), distance, &site, observer.elevation, julianDay,
                  &parallax);
  // ln_get_parallax gives corrections to add, not a finished position.
  ln_equ_posn topocentric{geocentric.ra + parallax.ra, geocentric.dec + parallax.dec};

  ln_hrz_posn horizontal;
  ln_get_hrz_from_equ_sidereal_time(&topocentric, &site, ln_get_apparent_sidereal_time(julianDay),
                                    &horizontal);
  // Refraction lifts the sun only while it can be seen.
  const double refraction =
      horizontal.alt > -1.0 ? ln_get_refraction_adj(horizontal.alt, observer.pressure, observer.temperature)
                            : 0.0;
  angles.altitude = horizontal.alt + refraction;
  // A libnova azimuth of 90 is west and becomes 270; 270 is east and becomes 450, which fmod
  // brings back to 90.
  angles.azimuth = std::fmod(horizontal.az + 180.0, 360.0);  // libnova counts from the south
  angles.sourceVector = sourceVectorOf(angles.altitude, angles.azimuth, place.northDirection);
  return Korb::eOk;
}

Korb::ErrorStatus SunAngleCalc::runSunAngleCalc(const NyDbDate& localTime, bool daylightSaving,
                                                const NySunPlace& place, NySunAngles& angles) {
  return runSunAngleCalc(localTime, daylightSaving, place, NySunObserver{}, angles);
}

NySunPlace LightingUtil::currentPlace() {
  NySunPlace place;
  // A variable that cannot be read leaves that part of the place at its default.
  place.latitude = numberOf(L"LATITUDE", place.latitude);
  place.longitude = numberOf(L"LONGITUDE", place.longitude);
  place.timeZone = static_cast<int>(numberOf(L"TIMEZONE", place.timeZone));
  place.northDirection = numberOf(L"NORTHDIRECTION", place.northDirection);
  return place;
}

Korb::ErrorStatus LightingUtil::SetSunAngle(const NyDbSun& sun, NySunAngles& angles) {
  return SunAngleCalc::runSunAngleCalc(sun.dateTime(), sun.isDayLightSavingsOn(), currentPlace(), angles);
}
