// The entry point called directly, as the host would call it, inside the test program.
#include <gtest/gtest.h>

#include "core/dovrane.h"
#include "core/module_lifecycle.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/rx/dynamic_linker.h"
#include "lighting/viewport_monitor.h"

extern "C" int nyrxEntryPoint(int message, void* appPackage);
extern "C" int nyrxGetApiVersion(int unused);

namespace {

using Korb::Testkit::HostSession;

TEST(EntryPoint, VersionIsTheSameWhateverTheArgument) {
  for (int argument : {0, 1, -1, 0x7fffffff}) {
    EXPECT_EQ(nyrxGetApiVersion(argument), 0x00180000);
  }
}

TEST(EntryPoint, DrawingLoadedWithoutALoadDefinesTheFunction) {
  HostSession host;
  EXPECT_EQ(nyrxEntryPoint(NyRx::kLoadDwgMsg, nullptr), 0);
  EXPECT_NE(Korb::Testkit::lispFunction(L"auto_ConvertOldLights"), nullptr);
  EXPECT_EQ(nyrxEntryPoint(NyRx::kLoadDwgMsg, nullptr), 0);
}

TEST(EntryPoint, UnknownMessageChangesNothing) {
  HostSession host;
  EXPECT_EQ(nyrxEntryPoint(42, nullptr), 0);
  EXPECT_TRUE(Korb::Testkit::events().empty());
}

TEST(EntryPoint, UnloadNeverMakesAnActiveSunMonitor) {
  HostSession host;
  ASSERT_EQ(nyrxEntryPoint(NyRx::kInitAppMsg, nullptr), 0);
  EXPECT_EQ(nyedRegCmds()->commandsOfGroup(L"KORB_Dovrane").size(), 34u);
  ASSERT_EQ(NyViewportMonitor::existing(), nullptr);
  // A monitor made and deleted again by the unload would leave none behind as well: count them.
  const int made = NyViewportMonitor::madeCount();
  EXPECT_EQ(nyrxEntryPoint(NyRx::kUnloadAppMsg, nullptr), 0);
  EXPECT_EQ(NyViewportMonitor::existing(), nullptr);
  EXPECT_EQ(NyViewportMonitor::madeCount(), made);
  EXPECT_EQ(dovraneApp(), nullptr);

  ASSERT_EQ(nyrxEntryPoint(NyRx::kInitAppMsg, nullptr), 0);
  NyViewportMonitor::instance();
  EXPECT_EQ(nyrxEntryPoint(NyRx::kUnloadAppMsg, nullptr), 0);
  EXPECT_EQ(NyViewportMonitor::existing(), nullptr);
  EXPECT_EQ(NyViewportMonitor::madeCount(), made + 1);
}

TEST(EntryPoint, LoadWithTheApplicationAlreadyThereKeepsIt) {
  HostSession host;
  createApplication();
  Dovrane* app = dovraneApp();
  ASSERT_NE(app, nullptr);
  ASSERT_EQ(nyrxEntryPoint(NyRx::kInitAppMsg, nullptr), 0);
  EXPECT_EQ(dovraneApp(), app);
  // A second load message finds the application registered: the load fails with 3.
  EXPECT_EQ(nyrxEntryPoint(NyRx::kInitAppMsg, nullptr), 3);
  nyrxEntryPoint(NyRx::kUnloadAppMsg, nullptr);
}

}  // namespace
