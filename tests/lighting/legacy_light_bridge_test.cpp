// The bridge to the legacy render module: the checks of a request, the lists it sends and the
// replies it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/rx/dynamic_linker.h"
#include "lighting/legacy_light_conversion_bridge.h"
#include "lighting/resbuf_pointer.h"

namespace {

namespace Field = LegacyLightField;

// A light record with every field a valid value, so each case spoils one.
LegacyLightRecord validRecord(std::int32_t kind, std::uint32_t mask) {
  LegacyLightRecord record;
  record.kind = kind;
  record.mask = mask;
  record.name = L"LAMP";
  record.newName = L"LAMP2";
  record.intensity = 0.5;
  record.hotspot = 30;
  // The falloff has to be greater than the hotspot, since a row below shows that equal angles are
  // refused. A change to either of these two must keep the gap.
  record.falloff = 45;
  return record;
}

// One row: the request to make, the change that spoils it and the expected outcome. The record's
// mask goes in as the set of fields present and comes back as the field at fault, so mask is what
// the call is given and faultMask is what it must leave behind.
struct RequestCheck {
  const char* what;
  std::int32_t kind;
  std::uint32_t mask;
  void (*spoil)(LegacyLightRecord&);
  int status;
  std::uint32_t faultMask;
};

// For rows whose kind or mask is itself the fault. The loop calls spoil for each row without a
// null test, so these rows need a function that does nothing.
void nothing(LegacyLightRecord&) {}

// The status depends on the kind as well as the value: a colour component of 1.2 is out of range
// for a new point light, while 2 is malformed for the ambient light. In the row with the hotspot
// of 161 the falloff stays out of the mask, so the hotspot is blamed although the preset falloff
// of 45 lies below it.
TEST(LegacyLightBridge, RequestsAreCheckedBeforeAnythingIsSent) {
  // No entry point is needed: every case fails before the request is sent.
  const RequestCheck cases[] = {
      {"kind 13", 13, 0, nothing, kLegacyBadKind, 0},
      {"kind -1", -1, 0, nothing, kLegacyBadKind, 0},
      {"delete with an intensity", kDeleteLight, Field::kName | Field::kIntensity, nothing,
       kLegacyFieldNotAllowed, Field::kIntensity},
      {"new point light without a name", kNewPointLight, Field::kIntensity, nothing, kLegacyFieldMissing,
       Field::kName},
      {"a name of 9 characters", kNewPointLight, Field::kName,
       [](LegacyLightRecord& r) { r.name = L"ABCDEFGHI"; }, kLegacyMalformed, Field::kName},
      {"an empty name", kDeleteLight, Field::kName, [](LegacyLightRecord& r) { r.name.clear(); },
       kLegacyMalformed, Field::kName},
      {"rename without a new name", kRenameLight, Field::kName, nothing, kLegacyFieldMissing,
       Field::kNewName},
      {"rename to 9 characters", kRenameLight, Field::kName | Field::kNewName,
       [](LegacyLightRecord& r) { r.newName = L"ABCDEFGHI"; }, kLegacyMalformed, Field::kNewName},
      {"falloff equal to the hotspot", kNewSpotLight, Field::kName | Field::kHotspot | Field::kFalloff,
       [](LegacyLightRecord& r) { r.falloff = r.hotspot; }, kLegacyOutOfRange, Field::kFalloff},
      {"hotspot above 160", kNewSpotLight, Field::kName | Field::kHotspot,
       [](LegacyLightRecord& r) { r.hotspot = 161; }, kLegacyOutOfRange, Field::kHotspot},
      {"shadows 2", kNewPointLight, Field::kName | Field::kShadowsOn,
       [](LegacyLightRecord& r) { r.shadowsOn = 2; }, kLegacyMalformed, Field::kShadowsOn},
      {"intensity 1.5 of a new distant light", kNewDistantLight, Field::kName | Field::kIntensity,
       [](LegacyLightRecord& r) { r.intensity = 1.5; }, kLegacyOutOfRange, Field::kIntensity},
      {"a negative intensity", kNewPointLight, Field::kName | Field::kIntensity,
       [](LegacyLightRecord& r) { r.intensity = -0.1; }, kLegacyOutOfRange, Field::kIntensity},
      {"a colour component above 1", kNewPointLight, Field::kName | Field::kColor,
       [](LegacyLightRecord& r) { r.color[1] = 1.2; }, kLegacyOutOfRange, Field::kColor},
      {"colour model 2", kNewPointLight, Field::kName | Field::kColor,
       [](LegacyLightRecord& r) { r.colorModel = 2; }, kLegacyOutOfRange, Field::kColor},
      {"map size 4097", kNewSpotLight, Field::kName | Field::kShadowMapSize,
       [](LegacyLightRecord& r) { r.shadowMapSize = 4097; }, kLegacyOutOfRange, Field::kShadowMapSize},
      {"attenuation 3", kNewPointLight, Field::kName | Field::kAttenuation,
       [](LegacyLightRecord& r) { r.attenuation = 3; }, kLegacyOutOfRange, Field::kAttenuation},
      {"month 13", kNewDistantLight, Field::kName | Field::kMonth, [](LegacyLightRecord& r) { r.month = 13; },
       kLegacyOutOfRange, Field::kMonth},
      {"ambient colour out of range", kSetAmbientLight, Field::kColor,
       [](LegacyLightRecord& r) { r.color[0] = 2; }, kLegacyMalformed, Field::kColor},
      {"north at 361 degrees", kSetNorth, Field::kNorthAngle,
       [](LegacyLightRecord& r) { r.northAngle = 361; }, kLegacyOutOfRange, Field::kNorthAngle},
  };
  for (const RequestCheck& c : cases) {
    LegacyLightRecord record = validRecord(c.kind, c.mask);
    c.spoil(record);
    EXPECT_EQ(callLegacyLightApi(record), c.status) << c.what;
    // An unknown kind has no field to blame, so the mask is not compared for those rows and their
    // faultMask of 0 just fills the column.
    if (c.status != kLegacyBadKind) {
      EXPECT_EQ(record.mask, c.faultMask) << c.what;
    }
  }
}

// The three inputs are hue, lightness and saturation, with hue running from 0 to 1. For light
// pink, lightness 0.75 and saturation 1 give a spread of (1 - |2 * 0.75 - 1|) * 1 = 0.5 centred on
// 0.75, so the largest component is 1 and the other two are 0.5.
TEST(LegacyLightBridge, HlsColoursBecomeRgb) {
  struct Case {
    const char* what;
    std::uint32_t model;
    double in[3];
    double out[3];
  };
  const Case cases[] = {
      {"hue 0 is red", 1, {0, 0.5, 1}, {1, 0, 0}},
      {"a third of hue is green", 1, {1.0 / 3, 0.5, 1}, {0, 1, 0}},
      {"two thirds are blue", 1, {2.0 / 3, 0.5, 1}, {0, 0, 1}},
      {"no saturation is grey", 1, {0.7, 0.4, 0}, {0.4, 0.4, 0.4}},
      {"light pink", 1, {0, 0.75, 1}, {1, 0.5, 0.5}},
      {"three -1 stay", 1, {-1, -1, -1}, {-1, -1, -1}},
      {"RGB stays", 0, {0.2, 0.3, 0.4}, {0.2, 0.3, 0.4}},
  };
  for (const Case& c : cases) {
    std::uint32_t model = c.model;
    // The conversion writes its result over the colour it is given, so the row is copied and the
    // table's input stays as it was.
    double color[3] = {c.in[0], c.in[1], c.in[2]};
    ASSERT_TRUE(hlsToRgb(model, color)) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(color[i], c.out[i], 1e-9) << c.what << " component " << i;
  }
  // Three -1 together are accepted above, but a single -1 among ordinary components is refused:
  // the exception holds for the whole triple, not for one component.
  std::uint32_t model = 1;
  double invalid[3] = {0.5, -1, 0.5};
  EXPECT_FALSE(hlsToRgb(model, invalid));
}

// The list as (type, text of its value) pairs, for comparing it whole.
std::vector<std::wstring> describe(const resbuf* list) {
  // A null list yields no items. Which member of resval holds the value depends on restype, so
  // each case reads the member of its type. The function to_wstring writes six decimals, which is
  // why 0.5 is expected as 0.500000.
  std::vector<std::wstring> items;
  for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    switch (rb->restype) {
      case RTSTR:
        items.push_back(std::wstring(L"text ") + rb->resval.rstring);
        break;
      case RTREAL:
      case RTANG:
        items.push_back((rb->restype == RTREAL ? L"real " : L"angle ") + std::to_wstring(rb->resval.rreal));
        break;
      case RT3DPOINT:
        items.push_back(L"point " + std::to_wstring(rb->resval.rpoint[0]) + L"," +
                        std::to_wstring(rb->resval.rpoint[1]) + L"," + std::to_wstring(rb->resval.rpoint[2]));
        break;
      case RTSHORT:
        items.push_back(L"short " + std::to_wstring(rb->resval.rint));
        break;
      case RTNIL:
        items.push_back(L"nil");
        break;
      default:
        // Types without a case show their number alone, which is how the list markers 5016 and
        // 5017 appear in the expected texts.
        items.push_back(L"type " + std::to_wstring(rb->restype));
    }
  }
  return items;
}

// The request goes by position, not by keyword: a field missing from the mask is sent as nil, so
// the list here has 13 items and the attenuation is the twelfth. Dropping a nil would shift the
// values after it.
TEST(LegacyLightBridge, APointLightRequestSendsEveryFieldInItsPlace) {
  LegacyLightRecord record =
      validRecord(kNewPointLight, Field::kName | Field::kIntensity | Field::kPosition | Field::kColor |
                                      Field::kShadowsOn | Field::kAttenuation);
  record.position[0] = 1;
  record.position[1] = 2;
  record.position[2] = 3;
  record.colorModel = 1;  // HLS, sent as RGB
  record.color[0] = 0;
  record.color[1] = 0.5;
  record.color[2] = 1;
  record.shadowsOn = 0;
  record.attenuation = 2;
  int status = -1;
  resbufPointer list(buildLightRequest(record, status));
  ASSERT_EQ(status, kLegacyOk);
  const std::vector<std::wstring> expected{L"text NP",
                                           L"text LAMP",
                                           L"real 0.500000",
                                           L"point 1.000000,2.000000,3.000000",
                                           L"nil",
                                           L"point 1.000000,0.000000,0.000000",
                                           L"nil",
                                           L"nil",
                                           L"nil",
                                           L"nil",
                                           L"text OFF",
                                           L"short 2",
                                           L"nil"};
  EXPECT_EQ(describe(list.get()), expected);
  // The build changes the caller's record too: the model goes from 1 to 0, so it names the RGB
  // that was sent, and a second conversion would leave the colour alone.
  EXPECT_EQ(record.colorModel, 0u);
}

// Each item is a type code followed by a pointer to its value, and a lone 0 ends the list. RTNIL
// has no value but still takes its pointer, null here; without it the pairs would be read out of
// step.
TEST(LegacyLightBridge, BuildResbufListLinksNestedListsAndCopiesTexts) {
  const double real = 2.5;
  const std::int16_t small = 7;
  std::wstring text = L"ON";
  resbufPointer list(buildResbufList(RTSTR, text.c_str(), RTLB, buildResbufList(RTSHORT, &small, 0), RTREAL,
                                     &real, RTNIL, nullptr, 0));
  // The text is changed after the build and the list still reads ON, so it holds a copy and the
  // caller's string need not outlive it.
  text = L"changed";
  // The nested list is joined into the outer chain between its markers. The call names RTLB for
  // the opening one; the closing 5017 comes from the builder without being passed.
  EXPECT_EQ(describe(list.get()), (std::vector<std::wstring>{L"text ON", L"type 5016", L"short 7",
                                                             L"type 5017", L"real 2.500000", L"nil"}));
}

// A reply of a get-light request, as the legacy module gives it.
resbuf* distantReply() {
  const double intensity = 0.4, position[3] = {0, 0, 10}, target[3] = {0, 0, 0}, colour[3] = {1, 0.5, 0.25};
  const double softness = 2, latitude = 41.9, longitude = 12.5;
  const std::int16_t mapSize = 512, month = 9, day = 21, hour = 18, minute = 30, zone = 1;
  // The order of the items is the format, as they carry no keywords. The two nils after the map
  // size hold the places of values this light does not have, so the softness and the items after
  // it are still found.
  return buildResbufList(RTSTR, L"DISTANT", RTSTR, L"DUSK", RTREAL, &intensity, RT3DPOINT, position,
                         RT3DPOINT, target, RT3DPOINT, colour, RTSHORT, &mapSize, RTNIL, nullptr, RTNIL,
                         nullptr, RTREAL, &softness, RTSTR, L"ON", RTSHORT, &month, RTSHORT, &day, RTSHORT,
                         &hour, RTSHORT, &minute, RTSTR, L"OFF", RTREAL, &latitude, RTREAL, &longitude,
                         RTSHORT, &zone, RTNIL, nullptr, 0);
}

TEST(LegacyLightBridge, AFullDistantReplyFillsEveryField) {
  resbufPointer reply(distantReply());
  LegacyLightRecord record;
  parseLightReply(record, reply.get());
  // The mask is compared whole, so a bit set for a nil item fails the test as much as a missing
  // one. The name DUSK is in the reply but sets no bit.
  EXPECT_EQ(record.mask, Field::kLightType | Field::kIntensity | Field::kPosition | Field::kTarget |
                             Field::kColor | Field::kShadowMapSize | Field::kShadowSoftness |
                             Field::kShadowsOn | Field::kMonth | Field::kDay | Field::kHour | Field::kMinute |
                             Field::kDaylightSaving | Field::kLatitude | Field::kLongitude |
                             Field::kTimeZone);
  EXPECT_EQ(record.lightType, kLegacyDistant);
  EXPECT_EQ(record.intensity, 0.4);
  EXPECT_EQ(record.position[2], 10);
  EXPECT_EQ(record.color[1], 0.5);
  EXPECT_EQ(record.shadowMapSize, 512u);
  // The words ON and OFF of the reply become 1 and 0, as the shadows here and the daylight saving
  // below show.
  EXPECT_EQ(record.shadowsOn, 1u);
  EXPECT_EQ(record.minute, 30);
  EXPECT_EQ(record.daylightSaving, 0u);
  EXPECT_EQ(record.longitude, 12.5);
  EXPECT_EQ(record.timeZone, 1);
}

TEST(LegacyLightBridge, AReplyCutShortOrOfTheWrongTypeKeepsWhatCameBefore) {
  resbufPointer cut(distantReply());
  resbuf* fourth = cut.get()->rbnext->rbnext->rbnext;
  // The rest is released first and then unlinked. Without the null, the kept list would still lead
  // into released items when it is parsed and when it is given up.
  nyutRelRb(fourth->rbnext);
  fourth->rbnext = nullptr;
  LegacyLightRecord record;
  parseLightReply(record, cut.get());
  EXPECT_EQ(record.mask, Field::kLightType | Field::kIntensity | Field::kPosition);

  resbufPointer wrong(distantReply());
  resbuf* intensity = wrong.get()->rbnext->rbnext;
  // The type alone changes; the value stays. The parser goes by the type and stops there, so the
  // position after it is not read although it is intact.
  intensity->restype = RTSHORT;  // an intensity that is no real
  LegacyLightRecord other;
  parseLightReply(other, wrong.get());
  EXPECT_EQ(other.mask, Field::kLightType);
}

TEST(LegacyLightBridge, TheEntryPointIsFoundAndKeptWhenTheModuleLaterFailsToLoad) {
  Korb::Testkit::HostSession host;
  Korb::Testkit::failOperation(L"loadModule:nyRender.oxm");
  EXPECT_EQ(loadRenderServices(), kLegacyNoEntryPoint);
  Korb::Testkit::clearFailures();
  ASSERT_EQ(loadRenderServices(), kLegacyOk);
  EXPECT_EQ(callLegacyEntryPoint(15, nullptr, nullptr), 0);

  // With the module unloaded and its load made to fail, a good status can come from nothing but
  // the entry point kept from before. It is not called at this point, as the code behind it is
  // gone.
  nyrxDynamicLinker()->unloadModule(L"nyRender.oxm", false, true);
  Korb::Testkit::failOperation(L"loadModule:nyRender.oxm");
  EXPECT_EQ(loadRenderServices(), kLegacyOk);
  // Found anew once the module loads again, so no later test holds the unloaded one.
  Korb::Testkit::clearFailures();
  EXPECT_EQ(loadRenderServices(), kLegacyOk);
}

}  // namespace

namespace {

// Every request kind, through the bridge to the host's legacy render module and back.
TEST(LegacyLightBridge, EachRequestKindReachesTheLegacyModuleAndComesBack) {
  Korb::Testkit::HostSession host;
  ASSERT_EQ(loadRenderServices(), kLegacyOk);
  LegacyLightRecord spot =
      validRecord(kNewSpotLight, Field::kName | Field::kIntensity | Field::kPosition | Field::kTarget |
                                     Field::kHotspot | Field::kFalloff | Field::kColor | Field::kAttenuation);
  spot.name = L"SPOT";
  spot.position[2] = 8;
  spot.colorModel = 1;
  spot.color[0] = 1.0 / 3;
  spot.color[1] = 0.5;
  spot.color[2] = 1;
  spot.attenuation = 1;
  ASSERT_EQ(callLegacyLightApi(spot), kLegacyOk);
  LegacyLightRecord sun = validRecord(kNewDistantLight, Field::kName | Field::kMonth | Field::kLatitude);
  sun.name = L"SUN";
  sun.month = 6;
  sun.latitude = 45;
  ASSERT_EQ(callLegacyLightApi(sun), kLegacyOk);

  // A modify of the spot: its attenuation comes after the common fields, as a spot's does.
  LegacyLightRecord modify =
      validRecord(kModifyLight, Field::kName | Field::kAttenuation | Field::kShadowsOn);
  modify.name = L"SPOT";
  modify.attenuation = 2;
  modify.shadowsOn = 1;
  // The request carries no light type, so the bridge has to ask the module for it before it can
  // place the attenuation.
  ASSERT_EQ(callLegacyLightApi(modify), kLegacyOk);
  EXPECT_EQ(modify.name, L"SPOT");  // the nested question left the caller's record alone

  LegacyLightRecord get = validRecord(kGetLight, Field::kName);
  get.name = L"SPOT";
  ASSERT_EQ(callLegacyLightApi(get), kLegacyOk);
  EXPECT_EQ(get.lightType, kLegacySpot);
  EXPECT_EQ(get.position[2], 8);
  EXPECT_NEAR(get.color[1], 1, 1e-12);  // the HLS green went as RGB
  EXPECT_EQ(get.hotspot, 30);
  EXPECT_EQ(get.falloff, 45);
  EXPECT_EQ(get.attenuation, 2u);
  EXPECT_EQ(get.shadowsOn, 1u);

  LegacyLightRecord getSun = validRecord(kGetLight, Field::kName);
  getSun.name = L"SUN";
  ASSERT_EQ(callLegacyLightApi(getSun), kLegacyOk);
  EXPECT_EQ(getSun.lightType, kLegacyDistant);
  EXPECT_EQ(getSun.month, 6);
  EXPECT_EQ(getSun.latitude, 45);
  // The time zone was not sent with SUN, so the test checks that the module reports one and leaves
  // its value open.
  EXPECT_NE(getSun.mask & Field::kTimeZone, 0u);

  LegacyLightRecord rename = validRecord(kRenameLight, Field::kName | Field::kNewName);
  rename.name = L"SUN";
  rename.newName = L"DUSK";
  ASSERT_EQ(callLegacyLightApi(rename), kLegacyOk);
  LegacyLightRecord list = validRecord(kListLights, 0);
  ASSERT_EQ(callLegacyLightApi(list), kLegacyOk);
  resbufPointer names(list.lightList);
  EXPECT_EQ(describe(names.get()), (std::vector<std::wstring>{L"text SPOT", L"text DUSK"}));

  LegacyLightRecord ambient = validRecord(kSetAmbientLight, Field::kIntensity);
  ambient.intensity = 0.25;
  ASSERT_EQ(callLegacyLightApi(ambient), kLegacyOk);
  LegacyLightRecord getAmbient = validRecord(kGetAmbientLight, 0);
  ASSERT_EQ(callLegacyLightApi(getAmbient), kLegacyOk);
  // Just the intensity was set, yet the reply brings the colour as well, so both bits are
  // expected.
  EXPECT_EQ(getAmbient.mask, Field::kIntensity | Field::kColor);
  EXPECT_EQ(getAmbient.intensity, 0.25);

  LegacyLightRecord north = validRecord(kSetNorth, Field::kNorthAngle | Field::kNorthReference);
  north.northAngle = 90;
  north.northReference = L"WCS";
  ASSERT_EQ(callLegacyLightApi(north), kLegacyOk);
  LegacyLightRecord getNorth = validRecord(kGetNorth, 0);
  ASSERT_EQ(callLegacyLightApi(getNorth), kLegacyOk);
  EXPECT_EQ(getNorth.mask, Field::kNorthReference | Field::kNorthAngle);
  EXPECT_EQ(getNorth.northReference, L"WCS");
  EXPECT_EQ(getNorth.northAngle, 90);

  // The module's own statuses come back as they are, with the mask cleared.
  LegacyLightRecord missing = validRecord(kDeleteLight, Field::kName);
  // NONE passes the bridge's own checks as a name of 4 characters, so the 12 below is the module's
  // answer for a light it does not have.
  missing.name = L"NONE";
  EXPECT_EQ(callLegacyLightApi(missing), 12);
  EXPECT_EQ(missing.mask, 0u);
  LegacyLightRecord modifyMissing = validRecord(kModifyLight, Field::kName | Field::kIntensity);
  modifyMissing.name = L"NONE";
  EXPECT_EQ(callLegacyLightApi(modifyMissing), 12);
  LegacyLightRecord noList = validRecord(kRequestWithoutList, 0);
  EXPECT_EQ(callLegacyLightApi(noList), 7);
}

}  // namespace
