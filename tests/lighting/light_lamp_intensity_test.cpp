// The lamp intensity dialog and its export: the conversions when the way changes, the distance only
// for illuminance, a distant light's disabled ways, a web light edited on a point-light copy and
// written back, the temporary light put back on every answer, full precision kept, the units by
// LIGHTINGUNITS, the distance spin stopping above 0, and the range refusals.
#include <gtest/gtest.h>

#include "host/testkit/ui_driver.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/ed/system_variables.h"
#include "lighting/light_lamp_intensity_dlg.h"
#include "lighting/temp_light.h"
#include "tests/host/gs/gsys_test_support.h"

using Korb::Testkit::DialogUser;
using Korb::Testkit::UiDriver;

namespace {

constexpr int kFluxRadio = 2066;
constexpr int kIlluminanceRadio = 2067;
constexpr int kIntensityRadio = 2068;
constexpr int kIntensityEdit = 2036;
constexpr int kDistanceEdit = 2035;
constexpr int kDistanceSpin = 2071;
constexpr int kResultText = 2200;

class LampIntensity : public GsysTest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    drawing()->setInsunits(6);  // metres: the distance shows as stored
  }
  void TearDown() override {
    // The cached id points to a light in the temporary database, so it is cleared before that
    // database is destroyed. Otherwise the next test would begin with the id of a light that is
    // gone.
    setCachedTempLight({});
    DovraneCRX::destroyTempDb();
  }
  // Without a file name the light gets an empty one, which is how a test makes a web light that
  // has no file.
  NyDbObjectId addLight(NyDbLight::LightType type, const wchar_t* webFile = L"") {
    auto* light = new NyDbLight();
    light->setLightType(type);
    light->setWebFile(webFile);
    return append(light);
  }
  static std::wstring text(DialogUser& user, int id) {
    wchar_t buffer[128] = {};
    GetWindowTextW(user.control(id), buffer, 128);
    return buffer;
  }
  static bool enabled(DialogUser& user, int id) { return IsWindowEnabled(user.control(id)) != FALSE; }
};

}  // namespace

// A point light of 100 Cd gives 100 / 2² = 25 Lux at distance 2, and 25 * 2² = 100 Cd on the way
// back. The last change, to flux, gives 4π * 100 = 400π, about 1256.64 Lm.
TEST_F(LampIntensity, IntensityToIlluminanceAndBackConvertsTwiceWithTheDistanceOnlyForIlluminance) {
  const NyDbObjectId light = addLight(NyDbLight::kPointLight);
  std::vector<std::wstring> results;
  std::vector<bool> distanceOn;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    distanceOn.push_back(enabled(user, kDistanceEdit));
    user.check(kIlluminanceRadio, true);
    results.push_back(text(user, kResultText));
    distanceOn.push_back(enabled(user, kDistanceEdit));
    user.check(kIntensityRadio, true);
    results.push_back(text(user, kResultText));
    distanceOn.push_back(enabled(user, kDistanceEdit));
    user.check(kFluxRadio, true);
    user.ok();
  });
  double scale = 1, intensity = 100, distance = 2;
  // The method counts 0 for intensity, 1 for flux and 2 for illuminance, the same numbers that
  // GetIntensityUnitName() takes.
  int method = 0;
  ASSERT_EQ(PopupLampIntensityDlg(light, &scale, &method, &intensity, &distance), 1);
  EXPECT_EQ(results, (std::vector<std::wstring>{L"25.00 Lux", L"100.00 Cd"}));
  // The three readings are taken on opening, under illuminance and back under intensity, so the
  // distance has to be switched off again as well as on.
  EXPECT_EQ(distanceOn, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(method, 1);
  EXPECT_NEAR(intensity, 400 * M_PI, 1e-4);
  EXPECT_DOUBLE_EQ(distance, 2);
}

TEST_F(LampIntensity, ADistantLightHasNoFluxOrIlluminance) {
  const NyDbObjectId light = addLight(NyDbLight::kDistantLight);
  // Each flag starts as the opposite of what is expected, so the test fails if the dialog never
  // opens.
  bool flux = true, illuminance = true, intensity = false;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    flux = enabled(user, kFluxRadio), illuminance = enabled(user, kIlluminanceRadio);
    intensity = enabled(user, kIntensityRadio);
    user.cancel();
  });
  double scale = 1, value = 5, distance = 1;
  int method = 0;
  EXPECT_EQ(PopupLampIntensityDlg(light, &scale, &method, &value, &distance), 2);
  EXPECT_FALSE(flux);
  EXPECT_FALSE(illuminance);
  EXPECT_TRUE(intensity);
  EXPECT_EQ(value, 5);
}

TEST_F(LampIntensity, AWebLightWithoutAFileIsEditedAsAPointLightAndWrittenBackAsAWebLight) {
  const NyDbObjectId light = addLight(NyDbLight::kWebLight);
  // Asking for the temporary light now fills the cache, which gives the dialog something to put
  // back; the id is compared after it has closed.
  NyDbObjectId before;
  ASSERT_TRUE(getTempLight(before));
  NyDbLight::LightType editedType = NyDbLight::kWebLight;
  NyDbObjectId edited;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    // The cache holds the point-light copy just while the dialog runs, so it has to be read in
    // here.
    edited = cachedTempLight();
    NyDbObjectPointer<NyDbLight> copy(edited, NyDb::kForRead);
    if (copy.openStatus() == Korb::eOk) editedType = copy->lightType();
    user.check(kFluxRadio, true);  // converted as the point light it stands for
    user.ok();
  });
  double scale = 1, intensity = 10, distance = 1;
  int method = 0;
  ASSERT_EQ(PopupLampIntensityDlg(light, &scale, &method, &intensity, &distance), 1);
  EXPECT_EQ(editedType, NyDbLight::kPointLight);
  EXPECT_NE(edited, before);
  // 10 Cd becomes 4π * 10 = 40π, about 125.66 Lm. That this formula applies is the proof that the
  // copy was converted as a point light.
  EXPECT_NEAR(intensity, 40 * M_PI, 1e-6);
  NyDbObjectPointer<NyDbLight> written(light, NyDb::kForRead);
  EXPECT_EQ(written->lightType(), NyDbLight::kWebLight);
  EXPECT_EQ(cachedTempLight(), before);
  // The copy is erased once its values are written back, so repeated edits do not pile up lights
  // in the temporary database.
  EXPECT_TRUE(edited.isErased());
}

TEST_F(LampIntensity, EveryEarlyAnswerPutsTheCachedTemporaryLightBack) {
  NyDbObjectId before;
  ASSERT_TRUE(getTempLight(before));
  // This light has a web file, unlike the one in the test above, and its dialog is cancelled, so
  // the cache is checked on another way out.
  const NyDbObjectId web = addLight(NyDbLight::kWebLight, L"wash.ies");
  UiDriver::instance().answerDialog([](DialogUser& user) { user.cancel(); });
  double scale = 1, intensity = 10, distance = 1;
  int method = 0;
  EXPECT_EQ(PopupLampIntensityDlg(web, &scale, &method, &intensity, &distance), 2);
  EXPECT_EQ(cachedTempLight(), before);
  // A null id and a null pointer are both answered like a cancel. No dialog answer is queued for
  // them, as the export returns before showing one.
  EXPECT_EQ(PopupLampIntensityDlg(NyDbObjectId(), &scale, &method, &intensity, &distance), 2);
  EXPECT_EQ(PopupLampIntensityDlg(web, nullptr, &method, &intensity, &distance), 2);
  EXPECT_EQ(cachedTempLight(), before);
  EXPECT_EQ(intensity, 10);
}

// The edit shows three decimals, so 1.23456789 appears as 1.235. Reading that text back without
// checking whether it was changed would replace the exact value with the rounded one.
TEST_F(LampIntensity, LeavingTheIntensityUntouchedKeepsItsFullPrecision) {
  const NyDbObjectId light = addLight(NyDbLight::kPointLight);
  std::wstring shown;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    shown = text(user, kIntensityEdit);
    // This stands for the focus leaving the field, the moment at which the dialog reads it. The
    // low word carries the control's id and the high word the notification.
    SendMessageW(user.dialog(), WM_COMMAND, MAKEWPARAM(kIntensityEdit, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(user.control(kIntensityEdit)));
    user.ok();
  });
  double scale = 1, intensity = 1.23456789, distance = 1;
  int method = 0;
  ASSERT_EQ(PopupLampIntensityDlg(light, &scale, &method, &intensity, &distance), 1);
  EXPECT_EQ(shown, L"1.235");
  EXPECT_DOUBLE_EQ(intensity, 1.23456789);
}

TEST_F(LampIntensity, TheIlluminanceUnitFollowsLightingUnits) {
  struct Case {
    short units;
    std::wstring name;
  };
  for (const Case& c : {Case{1, L"Fc"}, Case{2, L"Lux"}}) {
    // The variable is set before each call because the name is looked up afresh and not kept. Cd
    // and Lm below are the same whatever the units, and a method past 2 has an empty name.
    NyRxVariablesDictionary::get()->getVariable(L"LIGHTINGUNITS")->restoreValue(c.units);
    EXPECT_EQ(CLightLampIntensityEditDlg::GetIntensityUnitName(2), c.name);
  }
  EXPECT_EQ(CLightLampIntensityEditDlg::GetIntensityUnitName(0), L"Cd");
  EXPECT_EQ(CLightLampIntensityEditDlg::GetIntensityUnitName(1), L"Lm");
  EXPECT_EQ(CLightLampIntensityEditDlg::GetIntensityUnitName(3), L"");
}

TEST_F(LampIntensity, TheDistanceSpinStopsAboveZeroAndABadDistanceKeepsThePreviousOne) {
  const NyDbObjectId light = addLight(NyDbLight::kPointLight);
  std::vector<std::wstring> distances;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    user.check(kIlluminanceRadio, true);
    // Four steps down from 0.3 end at 0.1000 and not at or below 0, where an illuminance could not
    // be converted, since it divides by the square of the distance.
    for (int i = 0; i < 4; ++i) user.spin(kDistanceSpin, false);
    distances.push_back(text(user, kDistanceEdit));
    user.setText(kDistanceEdit, L"far");
    UiDriver::instance().answerMessageBox(IDOK);
    // One OK is enough here: the text is dropped for the last good distance, 0.1, and the dialog
    // still confirms. An intensity out of range, in the next test, holds it open instead.
    user.ok();
  });
  double scale = 1, intensity = 10, distance = 0.3;
  int method = 0;
  ASSERT_EQ(PopupLampIntensityDlg(light, &scale, &method, &intensity, &distance), 1);
  EXPECT_EQ(distances, (std::vector<std::wstring>{L"0.1000"}));
  EXPECT_NEAR(distance, 0.1, 1e-12);
}

TEST_F(LampIntensity, AnIntensityOutOfRangeKeepsTheDialogOpenWithTheRangeMessage) {
  const NyDbObjectId light = addLight(NyDbLight::kPointLight);
  bool open = false;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    user.setText(kIntensityEdit, L"-5");
    UiDriver::instance().answerMessageBox(IDOK);
    user.ok();
    // Taken between the two tries, as the second OK closes the dialog. The 7 that comes back shows
    // that nothing of the refused -5 was kept.
    open = user.isOpen();
    user.setText(kIntensityEdit, L"7");
    user.ok();
  });
  double scale = 1, intensity = 10, distance = 1;
  int method = 0;
  ASSERT_EQ(PopupLampIntensityDlg(light, &scale, &method, &intensity, &distance), 1);
  EXPECT_TRUE(open);
  EXPECT_EQ(intensity, 7);
}

TEST_F(LampIntensity, ATemporaryLightWhoseDatabaseWasDestroyedIsMadeAgain) {
  NyDbObjectId first, second;
  ASSERT_TRUE(getTempLight(first));
  // The second request returns the cached light and makes no new one.
  ASSERT_TRUE(getTempLight(second));
  EXPECT_EQ(first, second);
  // The cached id now leads to nothing, so the next request has to notice this and build a light
  // in a new database. That it opens proves more than the changed id alone.
  DovraneCRX::destroyTempDb();
  ASSERT_TRUE(getTempLight(second));
  EXPECT_NE(first, second);
  NyDbObjectPointer<NyDbLight> light(second, NyDb::kForRead);
  EXPECT_EQ(light.openStatus(), Korb::eOk);
}
