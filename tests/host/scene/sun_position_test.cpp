// Where the sun stands: the published worked example of the solar position algorithm, cases a hand
// can check, the drawing's place and its refusals, and the sun's direction following its date.
#include <gtest/gtest.h>

#include <cmath>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/sun.h"
#include "hostapi/scene/sun_angle_calc.h"

namespace {

NyDbDate at(int year, int month, int day, int hour, int minute, int second = 0) {
  NyDbDate date;
  EXPECT_EQ(date.setDate(month, day, year), Korb::eOk);
  EXPECT_EQ(date.setTime(hour, minute, second), Korb::eOk);
  return date;
}

NySunAngles anglesAt(const NyDbDate& date, bool daylightSaving, const NySunPlace& place) {
  NySunAngles angles;
  EXPECT_EQ(SunAngleCalc::runSunAngleCalc(date, daylightSaving, place, angles), Korb::eOk);
  return angles;
}

double realVariable(const wchar_t* name) {
  NyVariableValue value;
  EXPECT_EQ(nyedGetVarValue(name, value), RTNORM);
  if (const auto* i = std::get_if<int>(&value)) return *i;
  return std::get<double>(value);
}

}  // namespace

TEST(SunPosition, MatchesThePublishedWorkedExampleWithinAHundredthOfADegree) {
  // Golden, Colorado, 17 October 2003 12:30:30 local standard time (UTC-7), 1830.14 m, 820 mbar,
  // 11 degrees C, delta T 67 s: zenith 50.11162, azimuth 194.34024.
  const NySunPlace golden{39.742476, -105.1786, -7000, 0};
  const NySunObserver observer{1830.14, 820, 11, 67};
  NySunAngles angles;
  ASSERT_EQ(SunAngleCalc::runSunAngleCalc(at(2003, 10, 17, 12, 30, 30), false, golden, observer, angles),
            Korb::eOk);
  EXPECT_NEAR(90 - angles.altitude, 50.11162, 0.01);
  EXPECT_NEAR(angles.azimuth, 194.34024, 0.01);
}

TEST(SunPosition, AgreesWithCasesWorkedByHand) {
  struct Case {
    const char* what;
    NyDbDate date;
    NySunPlace place;
    double altitude;
    double azimuth;  // below 0: not checked (the sun stands at the zenith)
    double tolerance;
  } cases[] = {
      // The equation of time moves noon by minutes; at the zenith the azimuth means nothing.
      {"equinox noon on the equator", at(2024, 3, 20, 12, 7), {0, 0, 0, 0}, 90, -1, 1.0},
      {"solstice noon on the Tropic of Cancer", at(2024, 6, 20, 12, 2), {23.44, 0, 0, 0}, 90, -1, 1.0},
      // Noon on the June solstice at 51.5 N: 90 - 51.5 + 23.44, due south.
      {"summer noon in the north", at(2024, 6, 20, 12, 2), {51.5, 0, 0, 0}, 61.94, 180, 1.0},
      // The same sun seen from 33.9 S stands low in the north.
      {"winter noon in the south", at(2024, 6, 20, 12, 2), {-33.9, 0, 0, 0}, 32.66, 0, 1.0},
      {"midnight below the horizon", at(2024, 6, 20, 0, 2), {51.5, 0, 0, 0}, -15.06, 0, 1.0},
  };
  for (const Case& c : cases) {
    const NySunAngles angles = anglesAt(c.date, false, c.place);
    EXPECT_NEAR(angles.altitude, c.altitude, c.tolerance) << c.what;
    if (c.azimuth >= 0) {
      EXPECT_NEAR(std::remainder(angles.azimuth - c.azimuth, 360.0), 0, c.tolerance) << c.what;
    }
    EXPECT_NEAR(angles.sourceVector.length(), 1, 1e-9) << c.what;
    EXPECT_NEAR(angles.sourceVector.z, std::sin(angles.altitude * M_PI / 180), 1e-9) << c.what;
  }
}

TEST(SunPosition, DaylightSavingAndTheZoneShiftTheClockAndNorthTurnsThePlan) {
  const NySunPlace london{51.5, 0, 0, 0};
  const NySunAngles summerTime = anglesAt(at(2024, 6, 20, 13, 0), true, london);
  const NySunAngles standardTime = anglesAt(at(2024, 6, 20, 12, 0), false, london);
  EXPECT_NEAR(summerTime.altitude, standardTime.altitude, 1e-9);
  EXPECT_NEAR(summerTime.azimuth, standardTime.azimuth, 1e-9);
  const NySunAngles zoneOne = anglesAt(at(2024, 6, 20, 13, 0), false, {51.5, 0, 1000, 0});
  EXPECT_NEAR(zoneOne.azimuth, standardTime.azimuth, 1e-9);

  // Due south at noon: with north along +Y the sun lies towards -Y; with north turned 90 degrees
  // counterclockwise (north along -X) south lies along +X. The sky does not turn.
  const NySunAngles northUp = anglesAt(at(2024, 6, 20, 12, 2), false, london);
  const NySunAngles northLeft = anglesAt(at(2024, 6, 20, 12, 2), false, {51.5, 0, 0, 90});
  EXPECT_NEAR(northLeft.azimuth, northUp.azimuth, 1e-9);
  EXPECT_LT(northUp.sourceVector.y, -0.4);
  EXPECT_NEAR(northLeft.sourceVector.x, -northUp.sourceVector.y, 1e-9);
  EXPECT_NEAR(northLeft.sourceVector.y, northUp.sourceVector.x, 1e-9);
}

TEST(SunPosition, RefusesADateThatDoesNotExistAndAPlaceOffTheGlobe) {
  NyDbDate date = at(2024, 2, 29, 9, 0);  // a leap day
  EXPECT_EQ(date.setDate(2, 29, 2023), Korb::eInvalidInput);
  EXPECT_EQ(date.setDate(13, 1, 2023), Korb::eInvalidInput);
  EXPECT_EQ(date.setTime(24, 0, 0), Korb::eInvalidInput);
  EXPECT_EQ(date.isoText(), L"2024-02-29T09:00:00");  // unchanged
  NySunAngles angles;
  EXPECT_EQ(SunAngleCalc::runSunAngleCalc(date, false, {95, 0, 0, 0}, angles), Korb::eInvalidInput);
  EXPECT_EQ(SunAngleCalc::runSunAngleCalc(date, false, {0, 181, 0, 0}, angles), Korb::eInvalidInput);
  EXPECT_EQ(SunAngleCalc::runSunAngleCalc(date, false, {0, 0, 15000, 0}, angles), Korb::eInvalidInput);
}

class SunPlace : public ::testing::Test {
 protected:
  Korb::Testkit::HostSession session;
};

TEST_F(SunPlace, SetvarRefusesAPlaceOutOfRangeAndKeepsTheOldOne) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
  } cases[] = {
      {L"LATITUDE", L"95"},    {L"LATITUDE", L"-90.5"},     {L"LONGITUDE", L"181"},
      {L"TIMEZONE", L"15000"}, {L"NORTHDIRECTION", L"361"},
  };
  for (const Case& c : cases) {
    const double before = realVariable(c.name);
    Korb::Testkit::type({c.name, c.value});
    EXPECT_NE(Korb::Testkit::runCommand(L"SETVAR").find(L"Invalid value."), std::wstring::npos) << c.value;
    EXPECT_EQ(realVariable(c.name), before);
  }
  Korb::Testkit::type({L"LATITUDE", L"-33.87"});
  Korb::Testkit::runCommand(L"SETVAR");
  EXPECT_DOUBLE_EQ(realVariable(L"LATITUDE"), -33.87);
}

TEST_F(SunPlace, TheSunsDirectionFollowsItsDateAndTheDrawingsPlace) {
  ASSERT_EQ(nyedSetVarValue(L"LATITUDE", 51.5), RTNORM);
  ASSERT_EQ(nyedSetVarValue(L"LONGITUDE", 0.0), RTNORM);
  ASSERT_EQ(nyedSetVarValue(L"TIMEZONE", 0), RTNORM);
  NyDbSun sun;
  ASSERT_EQ(sun.setDateTime(at(2024, 6, 20, 9, 0)), Korb::eOk);
  const NyGeVector3d morning = sun.sunDirection();
  ASSERT_EQ(sun.setDateTime(at(2024, 6, 20, 15, 0)), Korb::eOk);
  const NyGeVector3d afternoon = sun.sunDirection();
  EXPECT_GT(morning.x, 0.3);     // east
  EXPECT_LT(afternoon.x, -0.3);  // west
  EXPECT_GT(morning.z, 0.5);
  EXPECT_NEAR(sun.sunDescription().direction.x, -afternoon.x, 1e-12);  // the light travels away from the sun
  ASSERT_EQ(nyedSetVarValue(L"LATITUDE", -33.87), RTNORM);
  EXPECT_GT(sun.sunDirection().y, 0.2);  // from the south the sun stands in the north
  EXPECT_EQ(sun.setDateTime(NyDbDate()), Korb::eOk);
}
