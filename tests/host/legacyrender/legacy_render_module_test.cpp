// The host's legacy render module: its requests over the drawing's store of legacy lights, the
// statuses of requests it cannot read, and the store carried by the drawing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/legacyrender/legacy_light_store.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/legacyrender/legacy_render_services.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::HostSession;

// Frees a chain at scope end.
struct Chain {
  resbuf* head = nullptr;
  // Runs with a null head as well, when no reply was stored.
  ~Chain() { nyutRelRb(head); }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const resbuf* rb = head; rb != nullptr; rb = rb->rbnext) out.push_back(rb->restype);
    return out;
  }
  std::vector<std::wstring> texts() const {
    std::vector<std::wstring> out;
    // The value in a resbuf is a union, so rstring may be read only where restype is RTSTR.
    for (const resbuf* rb = head; rb != nullptr; rb = rb->rbnext)
      if (rb->restype == RTSTR) out.emplace_back(rb->resval.rstring);
    return out;
  }
};

class LegacyRenderModule : public testing::Test {
 protected:
  // The module is loaded into the running host and its entry point looked up by service and symbol
  // name, so the tests go through the same door as a client. A failed ASSERT here keeps the test
  // body from running with a null entry.
  void SetUp() override {
    ASSERT_TRUE(nyrxDynamicLinker()->loadModule(kLegacyRenderModuleName, false));
    entry = reinterpret_cast<LegacyRenderEntryPoint>(
        nyrxDynamicLinker()->getSymbolAddress(kLegacyRenderServiceName, kLegacyRenderEntryPointName));
    ASSERT_NE(entry, nullptr);
  }

  // Sends the request (freed here) and keeps the reply.
  int ask(resbuf* request, Chain& reply) {
    // The reply is written straight into head. Pass an empty Chain, because a list already held
    // there would no longer be reachable and so never be freed.
    const int status = entry(LegacyRender::kRequest, request, &reply.head);
    nyutRelRb(request);
    return status;
  }
  int ask(resbuf* request) {
    Chain reply;
    return ask(request, reply);
  }

  // Constructed with the fixture, so the host is there before SetUp asks its dynamic linker for
  // the module.
  HostSession host;
  LegacyRenderEntryPoint entry = nullptr;
};

const double kPosition[3] = {1, 2, 3};

TEST_F(LegacyRenderModule, RequestsItCannotReadGetAStatusAndChangeNothing) {
  struct Case {
    const char* what;
    resbuf* request;
  };
  // All the lists are built here, before the first one is sent, and ask frees each after use, so
  // the table can be walked just once. After the name a light takes eleven items, of which shadows
  // is the ninth. That is why "MAYBE" follows eight RTNIL, and why "more", after eleven of them,
  // is one item too many.
  const Case cases[] = {
      {"no list", nullptr},
      {"no keyword", nyutBuildList(RTSHORT, 3, 0)},
      {"an unknown keyword", nyutBuildList(RTSTR, L"X", 0)},
      {"a new light without a name", nyutBuildList(RTSTR, L"NP", RTNIL, 0)},
      {"an empty name", nyutBuildList(RTSTR, L"NP", RTSTR, L"", 0)},
      {"an intensity that is text", nyutBuildList(RTSTR, L"NP", RTSTR, L"LAMP", RTSTR, L"bright", 0)},
      {"a position that is a real", nyutBuildList(RTSTR, L"NP", RTSTR, L"LAMP", RTNIL, RTREAL, 1.0, 0)},
      {"shadows neither ON nor OFF", nyutBuildList(RTSTR, L"NS", RTSTR, L"LAMP", RTNIL, RTNIL, RTNIL, RTNIL,
                                                   RTNIL, RTNIL, RTNIL, RTNIL, RTSTR, L"MAYBE", 0)},
      {"more items than a light takes",
       nyutBuildList(RTSTR, L"NP", RTSTR, L"LAMP", RTNIL, RTNIL, RTNIL, RTNIL, RTNIL, RTNIL, RTNIL, RTNIL,
                     RTNIL, RTNIL, RTNIL, RTSTR, L"more", 0)},
      {"a delete without a name", nyutBuildList(RTSTR, L"D", 0)},
      {"a rename without the new name", nyutBuildList(RTSTR, L"R", RTSTR, L"LAMP", 0)},
      {"a get light with more", nyutBuildList(RTSTR, L"L", RTSTR, L"LAMP", RTSTR, L"LAMP", 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(ask(c.request), LegacyRender::kUnreadableRequest) << c.what;
  // Goes past ask with the code 3 in place of kRequest, no list and no place for a reply. It is
  // answered with the same status.
  EXPECT_EQ(entry(3, nullptr, nullptr), LegacyRender::kUnreadableRequest);
  // Reads the store directly from the database and not through a request, so the check does not
  // lean on the module under test. The application name is registered once a light is made, so its
  // absence shows that the drawing was left untouched.
  EXPECT_TRUE(Korb::LegacyRender::LightStore(*host.document()->database()).names().empty());
  EXPECT_FALSE(host.document()->database()->hasRegisteredApplication(L"QEL_RENDER"));
}

// One story told in steps: every request works on the lights left by those before it, so the order
// matters. ASSERT marks the steps that later ones depend on.
TEST_F(LegacyRenderModule, LightsAreMadeDescribedRenamedAndDeleted) {
  ASSERT_EQ(entry(LegacyRender::kBeginSeries, nullptr, nullptr), 0);
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"NP", RTSTR, L"LAMP", RTREAL, 2.0, RT3DPOINT, kPosition, 0)), 0);
  EXPECT_TRUE(host.document()->database()->hasRegisteredApplication(L"QEL_RENDER"));
  // "lamp" collides with "LAMP", so names are compared without regard to case.
  EXPECT_EQ(ask(nyutBuildList(RTSTR, L"NP", RTSTR, L"lamp", 0)), LegacyRender::kNameTaken);
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"ND", RTSTR, L"SUN", 0)), 0);

  Chain lamp;
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"L", RTSTR, L"LAMP", 0), lamp), 0);
  // Type, name, intensity, position, target, colour, map size, hotspot and falloff (nil for a point
  // light), softness, shadows, attenuation, selection set.
  EXPECT_EQ(lamp.types(), (std::vector<int>{RTSTR, RTSTR, RTREAL, RT3DPOINT, RT3DPOINT, RT3DPOINT, RTSHORT,
                                            RTNIL, RTNIL, RTREAL, RTSTR, RTSHORT, RTNIL}));
  // Three of the thirteen items are strings: type, name and shadows. OFF was not in the request,
  // so it is the default.
  EXPECT_EQ(lamp.texts(), (std::vector<std::wstring>{L"POINT", L"LAMP", L"OFF"}));
  // Two steps from the head, past type and name, lies the intensity. One step further is the
  // position, whose z is 3.
  EXPECT_EQ(lamp.head->rbnext->rbnext->resval.rreal, 2.0);
  EXPECT_EQ(lamp.head->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);

  // A modify changes only what it names.
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"M", RTSTR, L"LAMP", RTNIL, RTNIL, RTNIL, RTNIL, RTNIL, RTNIL, RTNIL,
                              RTNIL, RTSTR, L"ON", RTSHORT, 2, RTNIL, 0)),
            0);
  Chain modified;
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"L", RTSTR, L"LAMP", 0), modified), 0);
  // The modify had RTNIL in the first eight places, and the intensity of 2.0 is still there
  // afterwards. An RTNIL thus leaves the stored value alone and does not reset it.
  EXPECT_EQ(modified.texts(), (std::vector<std::wstring>{L"POINT", L"LAMP", L"ON"}));
  EXPECT_EQ(modified.head->rbnext->rbnext->resval.rreal, 2.0);

  EXPECT_EQ(ask(nyutBuildList(RTSTR, L"R", RTSTR, L"LAMP", RTSTR, L"SUN", 0)), LegacyRender::kNameTaken);
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"R", RTSTR, L"LAMP", RTSTR, L"BULB", 0)), 0);
  Chain names;
  // "L" without a name answers the names of all lights, where "L" with a name describes one light.
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"L", 0), names), 0);
  EXPECT_EQ(names.texts(), (std::vector<std::wstring>{L"BULB", L"SUN"}));
  // The rename left nothing behind under the old name, so LAMP can no longer be deleted.
  EXPECT_EQ(ask(nyutBuildList(RTSTR, L"D", RTSTR, L"LAMP", 0)), LegacyRender::kNoSuchLight);
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"D", RTSTR, L"BULB", 0)), 0);
  EXPECT_EQ(ask(nyutBuildList(RTSTR, L"L", RTSTR, L"BULB", 0)), LegacyRender::kNoSuchLight);
}

TEST_F(LegacyRenderModule, TheDrawingFileCarriesTheLightsAndSettings) {
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"NS", RTSTR, L"SPOT", RTREAL, 5.0, 0)), 0);
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"A", RTREAL, 0.6, RTNIL, 0)), 0);
  ASSERT_EQ(ask(nyutBuildList(RTSTR, L"NORTH", RTSTR, L"WCS", RTANG, 90.0, 0)), 0);
  Korb::Testkit::TempFolder folder;
  ASSERT_EQ(host.document()->database()->saveAs(folder.hostPath("legacy.json").c_str()), Korb::eOk);

  // A second database reads the saved file. What is found in it came through the file and not from
  // the memory of the session.
  NyDbDatabase read(false);
  std::wstring message;
  ASSERT_EQ(read.readDwgFile(folder.hostPath("legacy.json").c_str(), &message), Korb::eOk)
      << Korb::toUtf8(message);
  const Korb::LegacyRender::LightStore store(read);
  EXPECT_EQ(store.names(), std::vector<std::wstring>{L"SPOT"});
  Korb::LegacyRender::StoredFields spot;
  ASSERT_EQ(store.read(L"SPOT", spot), 0);
  ASSERT_NE(spot.find(L"FALLOFF"), nullptr);
  // The request for SPOT gave just an intensity, so 45.0 is the falloff a new spotlight gets by
  // default, stored with the light. std::get also checks the kind of value, as it throws when the
  // field is not a double.
  EXPECT_EQ(std::get<double>(spot.find(L"FALLOFF")->value), 45.0);
  EXPECT_EQ(std::get<double>(store.readSetting(L"AMBIENT").find(L"INTENSITY")->value), 0.6);
  EXPECT_EQ(std::get<std::wstring>(store.readSetting(L"NORTH").find(L"REFERENCE")->value), L"WCS");
  EXPECT_TRUE(read.hasRegisteredApplication(L"QEL_RENDER"));
}

}  // namespace
