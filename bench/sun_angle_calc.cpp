// The sun placed at every quarter hour of a year (35,040 positions), through SunAngleCalc and, side
// by side in each iteration, through the same libnova calls made directly. Reports the ratio of the
// two times (goal: at most 1.1).
#include "hostapi/scene/sun_angle_calc.h"

#include <benchmark/benchmark.h>
#include <libnova/julian_day.h>
#include <libnova/parallax.h>
#include <libnova/precession.h>
#include <libnova/refraction.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// The place is in degrees, west negative, and the zone in thousandths of an hour: -8000 / 1000 is
// eight hours behind UTC.
constexpr double kLatitude = 37.795;
constexpr double kLongitude = -122.3942;
constexpr int kTimeZone = -8000;

// The day loop stops at the first date isValidDate rejects, so month lengths need no table here:
// 365 days of 96 quarters make the 35,040 positions.
std::vector<NyDbDate> quarterHoursOf2026() {
  std::vector<NyDbDate> dates;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; NyDbDate::isValidDate(2026, month, day); ++day) {
      for (int quarter = 0; quarter < 96; ++quarter) {
        NyDbDate date;
        date.setDate(month, day, 2026);
        // Quarter 95, the last of a day, gives 95 / 4 = 23 and 95 % 4 * 15 = 45, so 23:45.
        date.setTime(quarter / 4, quarter % 4 * 15, 0);
        dates.push_back(date);
      }
    }
  }
  return dates;
}

double directAltitude(const NyDbDate& local) {
  ln_date date{local.year(), local.month(), local.day(), local.hour(), local.minute(), 0.0};
  // Subtracting the negative offset adds a third of a day, so local noon becomes 20:00 UTC.
  const double jd = ln_get_julian_day(&date) - kTimeZone / 1000.0 / 24.0;
  // This clock runs 69 seconds ahead of jd. The sun's position and the coordinate changes take
  // jde, while parallax and sidereal time, which depend on the earth's rotation, take jd.
  const double jde = jd + 69.0 / 86400.0;
  ln_helio_posn geometric;
  ln_get_solar_geom_coords(jde, &geometric);
  ln_equ_posn j2000, ofDate, apparent, parallax;
  ln_get_solar_equ_coords(jde, &j2000);
  ln_get_equ_prec(&j2000, jde, &ofDate);
  ln_lnlat_posn ecliptic;
  ln_get_ecl_from_equ(&ofDate, jde, &ecliptic);
  // Dividing by 3600 turns arcseconds into degrees. At R = 1 the longitude drops by about 0.0057
  // degrees; the shift is along the ecliptic, hence the trip there and back.
  ecliptic.lng -= 20.4898 / 3600.0 / geometric.R;
  ln_get_equ_from_ecl(&ecliptic, jde, &apparent);
  ln_lnlat_posn site{kLongitude, kLatitude};
  ln_get_parallax(&apparent, geometric.R, &site, 0, jd, &parallax);
  ln_equ_posn topocentric{apparent.ra + parallax.ra, apparent.dec + parallax.dec};
  ln_hrz_posn horizontal;
  ln_get_hrz_from_equ_sidereal_time(&topocentric, &site, ln_get_apparent_sidereal_time(jd), &horizontal);
  // Refraction is added only above -1 degree; at or below that the geometric altitude is returned.
  const double refraction = horizontal.alt > -1.0 ? ln_get_refraction_adj(horizontal.alt, 1010, 10) : 0.0;
  return horizontal.alt + refraction;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void sunOverAYear(benchmark::State& state) {
  const std::vector<NyDbDate> dates = quarterHoursOf2026();
  const NySunPlace place{kLatitude, kLongitude, kTimeZone, 0};
  double calcTime = 0, directTime = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (const NyDbDate& date : dates) {
      NySunAngles angles;
      SunAngleCalc::runSunAngleCalc(date, false, place, angles);
      sum += angles.altitude;
    }
    calcTime += secondsSince(start);
    // Using the sum keeps the compiler from dropping the loop whose results nothing else reads.
    benchmark::DoNotOptimize(sum);
    start = std::chrono::steady_clock::now();
    double directSum = 0;
    for (const NyDbDate& date : dates) directSum += directAltitude(date);
    directTime += secondsSince(start);
    benchmark::DoNotOptimize(directSum);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["positions"] = static_cast<double>(dates.size());
  state.counters["calc_ms"] = calcTime / n * 1e3;
  state.counters["libnova_ms"] = directTime / n * 1e3;
  // Both totals cover the same iterations, so the ratio needs no division by n.
  state.counters["time_ratio"] = calcTime / directTime;
}

}  // namespace

BENCHMARK(sunOverAYear)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
