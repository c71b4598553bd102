// The conversion of the legacy renderer's lights into drawing lights: by CONVERTOLDLIGHTS, the LISP
// function run when a drawing loads and the exported functions, over the legacy module's store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/legacyrender/legacy_light_store.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/tools/legacy_lights_drawing.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/light.h"
#include "lighting/legacy_light_conversion.h"
#include "lighting/legacy_light_conversion_bridge.h"

namespace {

using Korb::Examples::LegacyLightFields;
using Korb::LegacyRender::LightStore;
using Korb::Testkit::HostSession;

// The values let rounding show: a softness of 3.7 and a colour component of 0.5 tell cutting off
// from rounding up. The chain works on a temporary, and std::move lets the result be moved out of
// it.
LegacyLightFields pointLight() {
  return std::move(LegacyLightFields(L"POINT")
                       .real(L"INTENSITY", 2)
                       .point(L"POSITION", {1, 2, 3})
                       .point(L"TARGET", {1, 2, 0})
                       .point(L"COLOR", {1, 0.5, 0})
                       .whole(L"MAPSIZE", 512)
                       .real(L"SOFTNESS", 3.7)
                       .text(L"SHADOWS", L"ON")
                       .whole(L"ATTENUATION", 1));
}

// The two angles are in degrees and typed RTANG, not RTREAL. The map size of 0 is what makes this
// light's shadows ray traced.
LegacyLightFields spotLight() {
  return std::move(LegacyLightFields(L"SPOT")
                       .real(L"INTENSITY", 5)
                       .point(L"POSITION", {0, 0, 8})
                       .point(L"TARGET", {1, 1, 0})
                       .point(L"COLOR", {1, 1, 1})
                       .whole(L"MAPSIZE", 0)
                       .real(L"HOTSPOT", 30, RTANG)
                       .real(L"FALLOFF", 45, RTANG)
                       .real(L"SOFTNESS", 1)
                       .text(L"SHADOWS", L"OFF")
                       .whole(L"ATTENUATION", 2));
}

LegacyLightFields distantLight() {
  return std::move(LegacyLightFields(L"DISTANT")
                       .real(L"INTENSITY", 0.5)
                       .point(L"POSITION", {0, 0, 10})
                       .point(L"TARGET", {0, 0, 0})
                       .point(L"COLOR", {1, 1, 1})
                       .whole(L"MAPSIZE", 256)
                       .real(L"SOFTNESS", 2)
                       .text(L"SHADOWS", L"ON"));
}

// A new fixture is made for each test, so each starts with its own host session and drawing. The
// helpers read the drawing afresh on each call and keep nothing, which lets a test compare the
// store and model space before and after a conversion.
class LegacyLights : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.loadModule(L"NyDovrane.oxm"));
    Korb::Testkit::clearTranscript();
  }

  NyDbDatabase* database() const { return host.document()->database(); }
  LightStore store() const { return LightStore(*database()); }
  // The store answers 0 for a good write. A failed ASSERT_EQ leaves this helper but not the
  // calling test, which goes on without the light.
  void addLegacy(const wchar_t* name, const LegacyLightFields& fields) {
    ASSERT_EQ(store().write(name, fields.fields()), 0);
  }

  // The drawing lights of model space, by name.
  std::vector<NyDbObjectId> drawingLights() const {
    std::vector<NyDbObjectId> lights;
    NyDbObjectPointer<NyDbBlockTableRecord> space(database()->modelSpaceId(), NyDb::kForRead);
    for (auto it = space->newIterator(); !it->done(); it->step()) {
      NyDbObjectId id;
      it->getEntityId(id);
      // The open doubles as the type test: an entity that does not open as a NyDbLight is passed
      // over.
      NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
      if (light.openStatus() == Korb::eOk) lights.push_back(id);
    }
    return lights;
  }
  // Returns the first light of that name, or a null id when there is none. It gives an id and not
  // an open light, since the one opened here is closed at the end of each loop step.
  NyDbObjectId drawingLight(const wchar_t* name) const {
    for (const NyDbObjectId& id : drawingLights()) {
      NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
      if (light->name() == name) return id;
    }
    return {};
  }

  // F has to be the exact type of the exported function: the cast checks nothing, and a wrong type
  // would show up no earlier than the call.
  template <typename F>
  F moduleFunction(const wchar_t* name) const {
    return reinterpret_cast<F>(nyrxDynamicLinker()->getModuleSymbol(L"NyDovrane.oxm", name));
  }
  int convertedByExport() const { return moduleFunction<int (*)()>(L"nyedConvertOldLights")(); }
  bool checkByExport() const { return moduleFunction<bool (*)()>(L"nyedCheckForOldLights")(); }

  HostSession host;
};

TEST_F(LegacyLights, ADrawingWithoutTheLegacyApplicationConvertsNothing) {
  addLegacy(L"LAMP", pointLight());  // registers the application
  // Take the application away again: the store alone does not make a legacy drawing.
  {
    // The inner scope closes the table before the command runs and has to look into it.
    NyDbObjectPointer<NyDbRegAppTable> table(database()->regAppTableId(), NyDb::kForWrite);
    NyDbObjectId id;
    ASSERT_EQ(table->getAt(L"QEL_RENDER", id), Korb::eOk);
    NyDbObjectPointer<NyDbRegAppTableRecord>(id, NyDb::kForWrite)->erase();
  }
  for (const short echo : {short{1}, short{0}}) {
    ASSERT_EQ(nyedSetVarValue(L"CMDECHO", echo), 5100);
    EXPECT_NE(host.run(L"CONVERTOLDLIGHTS").find(L"0 legacy lights converted"), std::wstring::npos) << echo;
  }
  Korb::Testkit::clearTranscript();
  int result = 0;
  ASSERT_TRUE(Korb::Testkit::invokeLisp(L"auto_ConvertOldLights", result));
  // Silence marks a drawing without the legacy application. With the application present the same
  // function reports even a count of 0, as the test of the module that cannot be loaded shows.
  EXPECT_EQ(Korb::Testkit::transcript(), L"");
  EXPECT_EQ(Korb::Testkit::lastLispReturn(), 5019);
  EXPECT_FALSE(checkByExport());
  EXPECT_TRUE(drawingLights().empty());
}

// The command's message shows when commands echo, or when no LISP expression runs it.
TEST_F(LegacyLights, TheCommandSaysHowManyUnlessLispRunsItQuietly) {
  const NyEdCommand* command = nyedRegCmds()->lookupCmd(L"CONVERTOLDLIGHTS");
  ASSERT_NE(command, nullptr);
  struct Case {
    short echo;
    short active;
    bool printed;
  };
  // The value 32 is the bit for a running LISP expression. The message is left out just when
  // CMDECHO is 0 and that bit is set: 0 with 33 is quiet, while 0 with 1 and 1 with 33 both print.
  for (const Case& c : {Case{1, 32 | 1, true}, Case{0, 1, true}, Case{0, 32 | 1, false}, Case{1, 1, true}}) {
    ASSERT_EQ(nyedSetVarValue(L"CMDECHO", c.echo), 5100);
    NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")->restoreValue(c.active);
    Korb::Testkit::clearTranscript();
    command->function();
    EXPECT_EQ(Korb::Testkit::transcript().find(L"0 legacy lights converted") != std::wstring::npos, c.printed)
        << "CMDECHO " << c.echo << " CMDACTIVE " << c.active;
  }
  // Put back so that the made-up state does not reach code that runs later.
  NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")->restoreValue(short{0});
}

TEST_F(LegacyLights, EachKindBecomesTheDrawingLightOfItsKind) {
  addLegacy(L"LAMP", pointLight());
  addLegacy(L"SPOT", spotLight());
  addLegacy(L"SKY", distantLight());
  // The check is true while there is something to convert and false once the store is empty, as
  // the second call after the command shows.
  EXPECT_TRUE(checkByExport());
  EXPECT_NE(host.run(L"CONVERTOLDLIGHTS").find(L"3 legacy lights converted"), std::wstring::npos);
  EXPECT_TRUE(store().names().empty());
  EXPECT_FALSE(checkByExport());

  NyDbObjectPointer<NyDbLight> lamp(drawingLight(L"LAMP"), NyDb::kForRead);
  ASSERT_EQ(lamp.openStatus(), Korb::eOk);
  EXPECT_EQ(lamp->lightType(), NyDbLight::kPointLight);
  EXPECT_EQ(lamp->position(), NyGePoint3d(1, 2, 3));
  EXPECT_EQ(lamp->intensity(), 2);
  // Components are scaled by 255 and cut off: 0.5 gives 127.5 and so 127.
  EXPECT_EQ(lamp->lightColor(), NyCmEntityColor(255, 127, 0));
  EXPECT_TRUE(lamp->castShadows());
  EXPECT_EQ(lamp->shadowParameters().shadowMapSize(), 512);
  EXPECT_EQ(lamp->shadowParameters().shadowMapSoftness(), 3);
  // The map size of 512 selects shadow maps, while the spot light's 0 selects ray tracing.
  EXPECT_EQ(lamp->shadowParameters().shadowType(), NyGiShadowParameters::kShadowMaps);
  EXPECT_EQ(lamp->lightAttenuation().attenuationType(), NyGiLightAttenuation::kInverseLinear);
  EXPECT_FALSE(lamp->lightAttenuation().useLimits());
  EXPECT_EQ(lamp->lightAttenuation().startLimit(), 0.2);
  EXPECT_EQ(lamp->lightAttenuation().endLimit(), 1.2);

  NyDbObjectPointer<NyDbLight> spot(drawingLight(L"SPOT"), NyDb::kForRead);
  ASSERT_EQ(spot.openStatus(), Korb::eOk);
  EXPECT_EQ(spot->lightType(), NyDbLight::kSpotLight);
  EXPECT_NEAR(spot->hotspotAngle(), std::numbers::pi / 6, 1e-12);
  EXPECT_NEAR(spot->falloffAngle(), std::numbers::pi / 4, 1e-12);
  EXPECT_EQ(spot->targetLocation(), NyGePoint3d(1, 1, 0));
  EXPECT_FALSE(spot->castShadows());
  EXPECT_EQ(spot->shadowParameters().shadowType(), NyGiShadowParameters::kShadowsRayTraced);
  EXPECT_EQ(spot->lightAttenuation().attenuationType(), NyGiLightAttenuation::kInverseSquare);

  NyDbObjectPointer<NyDbLight> sky(drawingLight(L"SKY"), NyDb::kForRead);
  ASSERT_EQ(sky.openStatus(), Korb::eOk);
  EXPECT_EQ(sky->lightType(), NyDbLight::kDistantLight);
  // From (0,0,10) to (0,0,0) the way is (0,0,-10), which becomes the unit vector (0,0,-1). The
  // drawing light does not keep the old position: it sits at the origin with its target one unit
  // along the direction.
  EXPECT_EQ(sky->lightDirection().z, -1);
  EXPECT_EQ(sky->lightDirection().x, 0);
  EXPECT_EQ(sky->position(), NyGePoint3d(0, 0, 0));
  EXPECT_EQ(sky->targetLocation(), NyGePoint3d(0, 0, -1));
  EXPECT_EQ(sky->lightAttenuation(), NyGiLightAttenuation());
}

TEST_F(LegacyLights, TheLegacyModuleIsMadeAvailableOnceForTwoConversions) {
  addLegacy(L"LAMP", pointLight());
  EXPECT_EQ(convertedByExport(), 1);
  addLegacy(L"SPOT", spotLight());
  EXPECT_EQ(convertedByExport(), 1);
  const std::vector<std::wstring> events = Korb::Testkit::events();
  EXPECT_EQ(std::count(events.begin(), events.end(), L"loadModule:nyRender.oxm"), 1);
  EXPECT_EQ(drawingLights().size(), 2u);
}

TEST_F(LegacyLights, ALightTheDrawingRefusesStaysInTheLegacyStore) {
  addLegacy(L"LAMP", pointLight());
  addLegacy(L"SPOT", spotLight());
  // The count of 1 fails the first append alone. LAMP was stored first and meets it; SPOT, next in
  // line, is accepted.
  Korb::Testkit::failOperation(L"appendNyDbEntity", 1);
  EXPECT_EQ(convertedByExport(), 1);
  // A light may leave the store only after the drawing has taken it. If it were removed earlier, a
  // refused light would be lost from both.
  EXPECT_EQ(store().names(), std::vector<std::wstring>{L"LAMP"});
  EXPECT_TRUE(drawingLight(L"LAMP").isNull());
  EXPECT_EQ(convertedByExport(), 1);
  EXPECT_TRUE(store().names().empty());
}

// Records the conversion cannot use stay where they are; the others are converted and counted.
TEST_F(LegacyLights, BrokenRecordsAndWrongItemTypesAreLeftInTheStore) {
  // LAMP and SKY are the good records, with broken ones between and after them, so an error in one
  // record must not end the run. NOPLACE lacks a position, NOTYPE names a type that is none of the
  // three kinds, WORDS has a text for its intensity and NOAIM is a spot light without a target.
  addLegacy(L"LAMP", pointLight());
  addLegacy(L"NOPLACE", LegacyLightFields(L"POINT").real(L"INTENSITY", 1));
  addLegacy(L"NOTYPE", LegacyLightFields(L"LAMP").real(L"INTENSITY", 1).point(L"POSITION", {0, 0, 1}));
  addLegacy(L"WORDS",
            LegacyLightFields(L"POINT").text(L"INTENSITY", L"bright").point(L"POSITION", {0, 0, 1}));
  addLegacy(L"NOAIM", LegacyLightFields(L"SPOT").real(L"INTENSITY", 1).point(L"POSITION", {0, 0, 1}));
  addLegacy(L"SKY", distantLight());
  // A record that is no list of keywords and values.
  addLegacy(L"ODD", LegacyLightFields(L"POINT"));
  {
    // The record is reached through nested dictionaries, QEL_RENDER and then LIGHTS. The scope
    // closes them, and the record opened for writing, before the command reads the store.
    NyDbObjectPointer<NyDbDictionary> named(database()->namedObjectsDictionaryId(), NyDb::kForRead);
    NyDbObjectId storeId, lightsId, oddId;
    named->getAt(L"QEL_RENDER", storeId);
    NyDbObjectPointer<NyDbDictionary> legacy(storeId, NyDb::kForRead);
    legacy->getAt(L"LIGHTS", lightsId);
    NyDbObjectPointer<NyDbDictionary> lights(lightsId, NyDb::kForRead);
    ASSERT_EQ(lights->getAt(L"ODD", oddId), Korb::eOk);
    NyDbObjectPointer<NyDbXrecord> odd(oddId, NyDb::kForWrite);
    resbuf* chain = nyutBuildList(RTSHORT, 3, 0);
    ASSERT_EQ(odd->setFromRbChain(chain), Korb::eOk);
    nyutRelRb(chain);
  }
  EXPECT_NE(host.run(L"CONVERTOLDLIGHTS").find(L"2 legacy lights converted"), std::wstring::npos);
  EXPECT_EQ(store().names(), (std::vector<std::wstring>{L"NOPLACE", L"NOTYPE", L"WORDS", L"NOAIM", L"ODD"}));
  EXPECT_FALSE(drawingLight(L"LAMP").isNull());
  EXPECT_FALSE(drawingLight(L"SKY").isNull());
  EXPECT_EQ(drawingLights().size(), 2u);
}

TEST_F(LegacyLights, AModuleThatCannotBeLoadedConvertsNothingAndKeepsTheStore) {
  addLegacy(L"LAMP", pointLight());
  // No count is given, so the failure covers the three attempts below: the check, the command and
  // the LISP function.
  Korb::Testkit::failOperation(L"loadModule:nyRender.oxm");
  // The drawing does hold a legacy light, but without the module it cannot be found, so the check
  // answers false.
  EXPECT_FALSE(checkByExport());
  EXPECT_NE(host.run(L"CONVERTOLDLIGHTS").find(L"0 legacy lights converted"), std::wstring::npos);
  Korb::Testkit::clearTranscript();
  int result = 0;
  ASSERT_TRUE(Korb::Testkit::invokeLisp(L"auto_ConvertOldLights", result));
  EXPECT_NE(Korb::Testkit::transcript().find(L"0 legacy lights were converted"), std::wstring::npos);
  EXPECT_EQ(Korb::Testkit::lastLispReturn(), 5019);
  EXPECT_EQ(store().names(), std::vector<std::wstring>{L"LAMP"});
}

TEST_F(LegacyLights, TheLispFunctionConvertsWhenTheDrawingLoads) {
  addLegacy(L"LAMP", pointLight());
  int result = 0;
  ASSERT_TRUE(Korb::Testkit::invokeLisp(L"auto_ConvertOldLights", result));
  EXPECT_NE(Korb::Testkit::transcript().find(L"1 legacy lights were converted"), std::wstring::npos);
  EXPECT_EQ(Korb::Testkit::lastLispReturn(), 5019);
  EXPECT_FALSE(drawingLight(L"LAMP").isNull());
}

TEST(ConvertOldLight, TheColourIsTakenOnlyFromAnRgbColourThatIsThere) {
  struct Case {
    const char* what;
    std::uint32_t mask;
    std::uint32_t model;
    NyCmEntityColor colour;
  };
  const Case cases[] = {
      {"an RGB colour", LegacyLightField::kColor, 0, NyCmEntityColor(127, 255, 63)},
      {"an HLS colour keeps the default", LegacyLightField::kColor, 1, NyCmEntityColor(255, 255, 255)},
      {"no colour keeps the default", 0, 0, NyCmEntityColor(255, 255, 255)},
  };
  for (const Case& c : cases) {
    LegacyLightRecord record;
    record.name = L"LAMP";
    record.lightType = kLegacyPoint;
    record.intensity = 1;
    // The mask holds the colour bit or nothing, yet the name is expected to arrive in each row, so
    // the conversion does not wait for a name bit.
    record.mask = c.mask;
    record.colorModel = c.model;
    // In the first row 0.5, 1 and 0.25 give 127.5, 255 and 63.75, cut off to 127, 255 and 63. In
    // the other two rows the white default stays.
    record.color[0] = 0.5;
    record.color[1] = 1;
    record.color[2] = 0.25;
    NyDbLight light;
    ConvertOldLight(record, &light);
    EXPECT_EQ(light.lightColor(), c.colour) << c.what;
    EXPECT_EQ(light.name(), L"LAMP") << c.what;
  }
  ConvertOldLight(LegacyLightRecord{}, nullptr);  // nothing to fill
}

}  // namespace
