// The nineteen sun and sky properties over the palette's container: values read and written through
// the dynamic-property interfaces, refused values, read-only and disabled states, the sun warning,
// the sky status by perspective, the manager and the sky button.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/scene/sun.h"
#include "hostapi/ui/color_object.h"
#include "lighting/sun_color_conversion.h"
#include "lighting/sun_dyn_prop_manager.h"
#include "lighting/sun_dyn_property.h"
#include "lighting/sun_palette_container.h"
#include "lighting/viewport_monitor.h"

namespace {

// Drives the sun and sky properties, one per table row, against a live host session and one shared
// container whose refresh does nothing. The fixture loads the scene module, then gives each
// property its row and the container. Tests write through the property interface and check the
// result either through the same interface or in the opened sun itself. Host variables such as
// LIGHTINGUNITS and PERSPECTIVE decide what is enabled, read-only or offered, so a test sets them
// before the calls that depend on them.
class TestContainer final : public SunPaletteContainer {
 public:
  void refresh() override {}
};

// Gives back the COM reference that the pointer holds instead of deleting the object, because its
// lifetime belongs to its reference count.
struct Release {
  void operator()(CNySunDynProperty* property) const { property->Release(); }
};
using PropertyPointer = std::unique_ptr<CNySunDynProperty, Release>;

// A refused value fails the test, but ASSERT_EQ leaves just this helper: the calling test runs on
// with the old setting.
void setVariable(const wchar_t* name, NyVariableValue value) {
  ASSERT_EQ(nyedSetVarValue(name, value), 5100) << name;
}

class SunProperties : public ::testing::Test {
 protected:
  // If the module does not load, the assertion leaves before the loop and the properties stay
  // null; the test body is then skipped, while TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx"));
    for (std::size_t i = 0; i < SunPropertyTable.size(); ++i) {
      properties[i].reset(CNySunDynProperty::create());
      properties[i]->setRow(SunPropertyTable[i]);
      properties[i]->setContainer(&container);
    }
  }
  // The monitor is reached through static functions and would outlive the test. It is destroyed
  // here while the fixture's session still exists, so the next test starts without it.
  void TearDown() override { NyViewportMonitor::destroy(); }

  // Looks the property up by its id, not by its position in the array, so the order of the table's
  // rows does not matter. An unknown id throws, which ends the test instead of returning a wrong
  // property.
  CNySunDynProperty& property(int id) {
    for (auto& p : properties) {
      if (p->propertyId() == id) return *p;
    }
    throw std::logic_error("no such property");
  }

  // Asks the container, so tests inspect the sun that the properties themselves work on. EXPECT_EQ
  // is used because the ASSERT macros cannot stand in a function that returns a value.
  NyDbObjectId activeSun() {
    NyDbObjectId id;
    EXPECT_EQ(container.sunId(id), 0);
    return id;
  }

  // A failed read is recorded as a failure but still returns the variant, so the caller's
  // comparison runs as well.
  CComVariant read(int id) {
    CComVariant value;
    EXPECT_EQ(property(id).GetCurrentValueData(nullptr, &value), S_OK) << "property " << id;
    return value;
  }

  HRESULT write(int id, const CComVariant& value) { return property(id).SetCurrentValueData(nullptr, value); }

  // Keeps the sun's date and replaces the time alone. The sun is open for write until the function
  // returns, so a caller can read it through a property right afterwards.
  void setSunTime(int hour, int minute) {
    NyDbObjectPointer<NyDbSun> sun(activeSun(), NyDb::kForWrite);
    NyDbDate date = sun->dateTime();
    ASSERT_EQ(date.setTime(hour, minute, 0), 0);
    ASSERT_EQ(sun->setDateTime(date), 0);
  }

  // The reference is valid while the caller's pointer keeps the sun open, which is why the pointer
  // is passed in and not made here.
  NyDbSun& sunFor(NyDbObjectPointer<NyDbSun>& pointer) {
    pointer.open(activeSun(), NyDb::kForRead);
    return *pointer.object();
  }

  // Declared first, so it is built before the container and the properties and destroyed after
  // them: the properties go first, then the container, then the session.
  Korb::Testkit::HostSession session;
  TestContainer container;
  std::array<PropertyPointer, kSunPropertyCount> properties;
};

}  // namespace

TEST_F(SunProperties, TimesReadAsQuarterHourIndicesAndAnIndexWritesItsQuarter) {
  struct Case {
    int hour, minute, index;
  };
  // A time that is not on a quarter counts as the next one: 10:01 is 601 minutes, 601 / 15 is just
  // over 40, so the index is 41. 10:15 is exactly 41, and 23:50 is 1430 minutes, rounded up to 96.
  for (const Case c : {Case{10, 0, 40}, Case{10, 1, 41}, Case{10, 15, 41}, Case{10, 16, 42}, Case{10, 59, 44},
                       Case{23, 50, 96}}) {
    setSunTime(c.hour, c.minute);
    const CComVariant value = read(kSunTime);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, c.index) << c.hour << ":" << c.minute;
  }
  // The loop left the sun at 23:50, so 10:15 can come from this write alone: 41 * 15 = 615
  // minutes, which is 10 hours and 15 minutes.
  EXPECT_EQ(write(kSunTime, CComVariant(std::int32_t{41})), S_OK);
  NyDbObjectPointer<NyDbSun> sun;
  EXPECT_EQ(sunFor(sun).dateTime().hour(), 10);
  EXPECT_EQ(sun->dateTime().minute(), 15);
  // 23:50 lies past the last of the 96 named values: the list has no name for it.
  LONG count = 0;
  ASSERT_EQ(property(kSunTime).GetNumPropertyValues(&count), S_OK);
  EXPECT_EQ(count, 96);
  CComBSTR name;
  EXPECT_EQ(property(kSunTime).GetPropValueName(41, &name), S_OK);
  EXPECT_EQ(name.str(), L"10:15 AM");
  EXPECT_EQ(property(kSunTime).GetPropValueName(96, &name), E_INVALIDARG);
}

TEST_F(SunProperties, RangesOfTheNumbersAreKeptAndAValueOutsideChangesNothing) {
  struct Case {
    int id;
    double written;
    HRESULT answer;
    double stored;
  };
  // The rows share one sun and run in order, so a refused row expects the value left by the row
  // before it: haze 15.5 leaves 15. The last two refusals have no earlier write and expect the
  // initial 1. A negative sun intensity is the exception: it is accepted and stored as 0.
  const Case cases[] = {
      {kSkyHaze, 15, S_OK, 15},
      {kSkyHaze, 15.5, E_FAIL, 15},
      {kSunIntensity, -3, S_OK, 0},
      {kSkyHorizonBlur, 10, S_OK, 10},
      {kSkyHorizonBlur, 10.5, E_FAIL, 10},
      {kSunDiskScale, 25, S_OK, 25},
      {kSunDiskScale, -1, E_FAIL, 25},
      {kSkyGlowIntensity, 0, S_OK, 0},
      {kSunDiskIntensity, 26, E_FAIL, 1},
      {kSkyIntensity, -0.5, E_FAIL, 1},
      {kSkyHorizonHeight, -2.5, S_OK, -2.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write(c.id, CComVariant(c.written)), c.answer) << c.id << " " << c.written;
    const CComVariant value = read(c.id);
    // The type is checked first because dblVal shares its storage with the variant's other
    // members.
    EXPECT_EQ(value.vt, VT_R8);
    EXPECT_DOUBLE_EQ(value.dblVal, c.stored) << c.id << " " << c.written;
  }
}

TEST_F(SunProperties, AValueOfTheWrongKindGetsEFailAndChangesNothing) {
  EXPECT_EQ(write(kSkyHaze, CComVariant(L"thick")), E_FAIL);
  EXPECT_EQ(write(kSunTime, CComVariant(L"noon")), E_FAIL);
  EXPECT_EQ(write(kSunColor, CComVariant(2.0)), E_FAIL);
  // The type is right here but the index is one past the last: 96 * 15 = 1440 minutes would
  // already be the next day.
  EXPECT_EQ(write(kSunTime, CComVariant(std::int32_t{96})), E_FAIL);
  NyDbObjectPointer<NyDbSun> sun;
  const NyDbSun& kept = sunFor(sun);
  // The hour of a sun that no write has changed is 15; together with the default sky parameters
  // below it shows that none of the refused writes got through.
  EXPECT_EQ(kept.dateTime().hour(), 15);
  NySkyParameters sky;
  ASSERT_EQ(kept.skyParameters(sky), 0);
  EXPECT_EQ(sky, NySkyParameters{});
}

TEST_F(SunProperties, ColorsTravelAsColorObjectsAndAnIndexIsStoredAsItsPaletteColor) {
  CComPtr<INyCmColorObject> color;
  ASSERT_EQ(color.CoCreateInstance(CLSID_NyCmColorObject), S_OK);
  color->SetRGB(10, 20, 30);
  EXPECT_EQ(write(kSkyGroundColor, CComVariant(static_cast<IDispatch*>(color.get()))), S_OK);
  color->put_ColorIndex(1);  // red in the host's palette
  // Without photometric units the sun color can be written; with units 1 or 2 it is read-only.
  setVariable(L"LIGHTINGUNITS", short{0});
  EXPECT_EQ(write(kSunColor, CComVariant(static_cast<IDispatch*>(color.get()))), S_OK);
  NyDbObjectPointer<NyDbSun> sun;
  NySkyParameters sky;
  ASSERT_EQ(sunFor(sun).skyParameters(sky), 0);
  // The same color object was switched to an index after this write, yet the ground color is
  // unchanged: the property stored the color as it was and did not follow the object.
  EXPECT_EQ(sky.groundColor, (NyCmEntityColor{10, 20, 30}));
  EXPECT_EQ(sun->sunColor(), (NyCmEntityColor{255, 0, 0}));
  sun.close();
  const CComVariant shown = read(kSkyGroundColor);
  ASSERT_EQ(shown.vt, VT_DISPATCH);
  CComPtr<INyCmColorObject> object;
  // The variant carries a plain IDispatch, so the color interface has to be asked for before the
  // color can be converted back.
  ASSERT_EQ(shown.pdispVal->QueryInterface(&object), S_OK);
  NyCmColor back;
  ASSERT_EQ(ColorFromComColor(object, back), S_OK);
  EXPECT_EQ(back, NyCmColor::fromRGB(10, 20, 30));
}

TEST_F(SunProperties, ColorConversionsKeepBookColorsIndicesAndTrueColors) {
  // One color of each kind makes the round trip. The whole color is compared, so a book color that
  // came back as plain 175, 43, 30 without its book and name would not pass for the original.
  for (const NyCmColor& color : {NyCmColor::fromRGB(1, 2, 3), NyCmColor::fromIndex(7),
                                 NyCmColor::fromBook(L"RAL CLASSIC", L"RAL 3000", 175, 43, 30)}) {
    CComPtr<INyCmColorObject> object;
    ASSERT_EQ(object.CoCreateInstance(CLSID_NyCmColorObject), S_OK);
    ASSERT_EQ(ComColorFromColor(object, color), S_OK);
    NyCmColor back;
    ASSERT_EQ(ColorFromComColor(object, back), S_OK);
    EXPECT_EQ(back, color);
  }
  // An object that was given no color converts successfully to the method kNone, so success alone
  // does not mean that there is a color.
  CComPtr<INyCmColorObject> fresh;
  ASSERT_EQ(fresh.CoCreateInstance(CLSID_NyCmColorObject), S_OK);
  NyCmColor none;
  ASSERT_EQ(ColorFromComColor(fresh, none), S_OK);
  EXPECT_EQ(none.colorMethod(), NyCmEntityColor::kNone);
}

TEST_F(SunProperties, OnlyPhotometricLightingEnablesTheSkyAndShowsTheSunColorReadOnlyInItsPhotometricColor) {
  struct Case {
    short units;
    bool skyEnabled;
    bool colorReadOnly;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, true}}) {
    setVariable(L"LIGHTINGUNITS", c.units);
    for (int id = 0; id < kSunPropertyCount; ++id) {
      BOOL enabled = FALSE;
      ASSERT_EQ(property(id).IsPropertyEnabled(nullptr, &enabled), S_OK);
      // Relies on the ids being ordered with the sun's own properties before kSkyStatus. With
      // units 0 an id below it is still expected enabled, while kSkyStatus and those after it are
      // not.
      EXPECT_EQ(enabled != FALSE, id < kSkyStatus || c.skyEnabled) << "units " << c.units << " id " << id;
    }
    BOOL readOnly = FALSE;
    ASSERT_EQ(property(kSunColor).IsPropertyReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly != FALSE, c.colorReadOnly);
  }
  // At 15:00 in June the sun stands high: its light is near white, with more red than blue.
  const CComVariant shown = read(kSunColor);
  // The loop ended with units 2, so the color read above is the photometric one.
  CComPtr<INyCmColorObject> object;
  ASSERT_EQ(shown.pdispVal->QueryInterface(&object), S_OK);
  long red = 0, blue = 0;
  object->get_Red(&red);
  object->get_Blue(&blue);
  EXPECT_EQ(red, 255);
  EXPECT_LT(blue, red);
  EXPECT_GT(blue, 180);
}

TEST_F(SunProperties, ThePhotometricColorIsWarmerNearTheHorizon) {
  NyDbObjectPointer<NyDbSun> sun(activeSun(), NyDb::kForWrite);
  // Starts above the color's full value of 1, so the first hour passes the comparison whatever its
  // blue is.
  double lastBlue = 2;
  for (int hour : {12, 17, 19}) {  // June in San Francisco: the sun sinks through the afternoon
    NyDbDate date = sun->dateTime();
    date.setTime(hour, 0, 0);
    sun->setDateTime(date);
    const NyGiColorRGB light = sun->sunColorPhotometric(1.0);
    // Red stays at 1 for each hour, so a falling blue means a warmer color and not just a dimmer
    // light.
    EXPECT_DOUBLE_EQ(light.red, 1.0) << hour;
    EXPECT_LT(light.blue, lastBlue) << hour;
    lastBlue = light.blue;
  }
}

TEST_F(SunProperties, SwitchingTheSunOnAsksTheWarningWhoseTwoKeepsItOff) {
  auto& driver = Korb::Testkit::UiDriver::instance();
  // The answer is queued before the write because the dialog opens and closes inside that call. In
  // this list index 0 is on and 1 is off, the reverse of the SUNSTATUS variable.
  driver.answerTaskDialog(1002);  // the warning answers 2
  EXPECT_EQ(write(kSunStatus, CComVariant(std::int32_t{0})), E_FAIL);
  EXPECT_EQ(read(kSunStatus).lVal, 1);
  driver.answerTaskDialog(1001);
  EXPECT_EQ(write(kSunStatus, CComVariant(std::int32_t{0})), S_OK);
  EXPECT_EQ(read(kSunStatus).lVal, 0);
  EXPECT_EQ(driver.taskDialogs().size(), 2u);
  EXPECT_EQ(write(kSunStatus, CComVariant(std::int32_t{1})), S_OK);  // off needs no warning
  EXPECT_EQ(driver.taskDialogs().size(), 2u);
}

TEST_F(SunProperties, TheSkyStatusOffersOneReadOnlyChoiceWithoutPerspectiveAndThreeWithIt) {
  struct Case {
    short perspective;
    LONG count;
    bool readOnly;
    const wchar_t* first;
  };
  for (const Case c : {Case{0, 1, true, L"Off"}, Case{1, 3, false, L"Off"}}) {
    setVariable(L"PERSPECTIVE", c.perspective);
    LONG count = 0;
    ASSERT_EQ(property(kSkyStatus).GetNumPropertyValues(&count), S_OK);
    EXPECT_EQ(count, c.count);
    BOOL readOnly = FALSE;
    ASSERT_EQ(property(kSkyStatus).IsPropertyReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly != FALSE, c.readOnly);
    CComBSTR name;
    ASSERT_EQ(property(kSkyStatus).GetPropValueName(0, &name), S_OK);
    EXPECT_EQ(name.str(), c.first);
  }
  // PERSPECTIVE is still 1 from the last case, so the third choice, index 2, exists.
  CComBSTR last;
  ASSERT_EQ(property(kSkyStatus).GetPropValueName(2, &last), S_OK);
  EXPECT_EQ(last.str(), L"Sky Background and Illumination");
}

TEST_F(SunProperties, TheDateShowsTheShortDateAndAimsTheAngleThatTheAnglePropertiesShow) {
  // The cache is shared state that an earlier test may have filled. Once it is cleared the
  // altitude reads 0, and it is reading the date that fills it, so the order of the next two reads
  // matters.
  sunPositionCache() = {};
  EXPECT_EQ(read(kSunAltitude).bstrVal, std::wstring(L"0"));
  EXPECT_EQ(std::wstring(read(kSunDate).bstrVal), L"6/21/2026");
  const SunPositionCache cached = sunPositionCache();
  EXPECT_GT(cached.altitude, 30);
  // The cache keeps fractions while the palette shows whole degrees: 75.6 would read as 76.
  EXPECT_EQ(std::wstring(read(kSunAzimuth).bstrVal),
            std::to_wstring(static_cast<int>(std::lround(cached.azimuth))));
  EXPECT_EQ(std::wstring(read(kSunAltitude).bstrVal),
            std::to_wstring(static_cast<int>(std::lround(cached.altitude))));
  const std::wstring vector = read(kSunSourceVector).bstrVal;
  EXPECT_EQ(std::count(vector.begin(), vector.end(), L','), 2) << vector;
  BOOL readOnly = FALSE;
  for (int id : {kSunAzimuth, kSunAltitude, kSunSourceVector}) {
    ASSERT_EQ(property(id).IsPropertyReadOnly(&readOnly), S_OK);
    EXPECT_TRUE(readOnly) << id;
    EXPECT_EQ(write(id, CComVariant(L"1")), S_OK);  // written, nothing changes
  }
}

TEST_F(SunProperties, DaylightSavingIsABooleanThatTheSunKeeps) {
  EXPECT_EQ(read(kSunDaylightSaving).boolVal, VARIANT_FALSE);
  EXPECT_EQ(write(kSunDaylightSaving, CComVariant(true)), S_OK);
  // VARIANT_TRUE is -1, so a property that answered with a plain 1 would fail here.
  EXPECT_EQ(read(kSunDaylightSaving).boolVal, VARIANT_TRUE);
}

TEST_F(SunProperties, WithoutAContainerEveryOperationFails) {
  PropertyPointer lone(CNySunDynProperty::create());
  // The row is set so that the container is the one thing missing when the calls below fail.
  lone->setRow(SunPropertyTable[1]);
  CComVariant value;
  BOOL flag = FALSE;
  LONG count = 0;
  EXPECT_EQ(lone->GetCurrentValueData(nullptr, &value), E_FAIL);
  EXPECT_EQ(lone->SetCurrentValueData(nullptr, CComVariant(1.0)), E_FAIL);
  EXPECT_EQ(lone->IsPropertyEnabled(nullptr, &flag), E_FAIL);
  EXPECT_EQ(lone->IsPropertyReadOnly(&flag), E_FAIL);
  EXPECT_EQ(lone->GetNumPropertyValues(&count), E_FAIL);
  // The null result pointer is noticed before the missing container, hence E_POINTER and not
  // E_FAIL.
  EXPECT_EQ(lone->GetCurrentValueData(nullptr, nullptr), E_POINTER);
}

TEST_F(SunProperties, TheManagerAddsOnceRemovesByIdentityAndFindsByNameAndIndex) {
  CNySunDynPropManager manager;
  IPropertyManager2* list = manager.secondFace();
  IUnknown* status = static_cast<IDynamicProperty2*>(&property(kSunStatus));
  IUnknown* skyStatus = static_cast<IDynamicProperty2*>(&property(kSkyStatus));
  EXPECT_EQ(list->AddProperty(status), S_OK);
  // The cast yields another base of the same object, possibly at another address. The manager has
  // to compare COM identities, not raw pointers, for the count below to stay at 2.
  EXPECT_EQ(list->AddProperty(static_cast<IDynamicEnumProperty*>(&property(kSunStatus))),
            S_OK);  // same object
  EXPECT_EQ(list->AddProperty(skyStatus), S_OK);
  EXPECT_EQ(manager.firstFace()->AddProperty(status), E_POINTER);  // no older dynamic property
  LONG count = 0;
  ASSERT_EQ(list->GetDynamicPropertyCountEx(&count), S_OK);
  EXPECT_EQ(count, 2);
  CComPtr<IUnknown> found;
  EXPECT_EQ(list->GetDynamicProperty(2, &found), E_FAIL);
  EXPECT_EQ(list->GetDynamicProperty(-1, &found), E_FAIL);
  ASSERT_EQ(list->GetDynamicProperty(1, &found), S_OK);
  EXPECT_EQ(found.get(), skyStatus);
  // Both are called "Status": the last one answers.
  ASSERT_EQ(list->GetDynamicPropertyByName(CComBSTR(L"Status"), &found), S_OK);
  EXPECT_EQ(found.get(), skyStatus);
  ASSERT_EQ(list->GetDynamicPropertyByName(CComBSTR(L"status"), &found), S_OK);
  // An unknown name is answered with S_OK and a null pointer, so a caller has to test the pointer.
  // The lookup distinguishes upper and lower case.
  EXPECT_EQ(found.get(), nullptr);
  // Removal goes through a third interface of the object, which again works by identity alone.
  EXPECT_EQ(list->RemoveProperty(static_cast<INyPiEditSpinCtrl*>(&property(kSunStatus))), S_OK);
  ASSERT_EQ(list->GetDynamicPropertyCountEx(&count), S_OK);
  EXPECT_EQ(count, 1);
  CComPtr<IPropertyManager> first;
  EXPECT_EQ(list->QueryInterface(&first), S_OK);
  CComPtr<IDynamicProperty2> none;
  EXPECT_EQ(list->QueryInterface(&none), E_NOINTERFACE);
}

TEST_F(SunProperties, OnlyTheSkyStatusOffersTheSkyButton) {
  CComVariant buttons;
  EXPECT_EQ(property(kSkyStatus).GetCommandButtons(kSkyCategory, &buttons), S_OK);
  EXPECT_EQ(buttons.vt, VT_ARRAY | VT_UNKNOWN);
  EXPECT_EQ(property(kSkyHaze).GetCommandButtons(kSkyCategory, &buttons), E_NOTIMPL);
}

TEST_F(SunProperties, InAPerspectiveViewTheSkyStatusSwitchesTheViewportToASkyAndItsIllumination) {
  // Both settings are needed: perspective offers the three choices, and photometric units enable
  // the property.
  setVariable(L"PERSPECTIVE", short{1});
  setVariable(L"LIGHTINGUNITS", short{2});
  EXPECT_EQ(write(kSkyStatus, CComVariant(std::int32_t{2})), S_OK);
  EXPECT_EQ(read(kSkyStatus).lVal, 2);
  NyDbObjectPointer<NyDbSun> sun;
  NySkyParameters sky;
  ASSERT_EQ(sunFor(sun).skyParameters(sky), 0);
  EXPECT_EQ(sky.skyStatus, 2);
  // The sun is closed before the next write, since the status is stored in this same sun.
  sun.close();
  EXPECT_EQ(write(kSkyStatus, CComVariant(std::int32_t{1})), S_OK);
  EXPECT_EQ(read(kSkyStatus).lVal, 1);
  EXPECT_EQ(write(kSkyStatus, CComVariant(std::int32_t{0})), S_OK);
  EXPECT_EQ(read(kSkyStatus).lVal, 0);
}
