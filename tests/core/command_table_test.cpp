// The commands as the host holds them after the module loaded.
#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/command_stack.h"

namespace {

using Korb::Testkit::HostSession;

// Each test gets a host of its own with the module freshly loaded; when loading fails, the
// assertion in SetUp keeps the test body from running.
class CommandTable : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.loadModule(L"NyDovrane.oxm")); }
  // Null for a name the host does not know. Tests that use the result directly rely on the command
  // being registered.
  const NyEdCommand* command(const wchar_t* name) { return nyedRegCmds()->lookupCmd(name); }

  HostSession host_;
};

TEST_F(CommandTable, FlagsOfTheSpecialRows) {
  struct Case {
    const wchar_t* name;
    int flags;
  };
  // The flags are compared as whole values, so an extra bit fails as surely as a missing one.
  // RENDER and its dash form must carry the same flags.
  const Case cases[] = {
      {L"RENDERWIN", 0x00000200},        {L"RENDERCROP", 0x02000000},  {L"RENDER", 0x02000006},
      {L"-RENDER", 0x02000006},          {L"MATERIALMAP", 0x02400006}, {L"MATERIALASSIGN", 0x00400006},
      {L"MATERIALS", 0},                 {L"ANIPATH", 0},              {L"-RENDEROUTPUTSIZE", 0},
  };
  for (const Case& c : cases) {
    const NyEdCommand* found = command(c.name);
    // Stops before found is used when it is null. The name is narrowed character by character for
    // the message, which suits these plain ASCII names.
    ASSERT_NE(found, nullptr) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(found->flags, c.flags) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(found->groupName, L"KORB_Dovrane");
    EXPECT_EQ(found->functionCode, -1);
    EXPECT_NE(found->resourceInstance, nullptr);
  }
}

TEST_F(CommandTable, LocalNamesComeFromTheResourceLibrary) {
  EXPECT_EQ(command(L"RENDER")->localName, L"RENDER");
  EXPECT_EQ(command(L"-RENDERPRESETS")->localName, L"-RENDERPRESETS");
  EXPECT_EQ(command(L"MATLIB")->localName, L"MATLIB");
}

// Aliases are recognised by equal function pointers, so giving one of them a handler of its own
// fails here even if it behaves the same. RENDER and -RENDER must stay apart.
TEST_F(CommandTable, SharedHandlers) {
  EXPECT_EQ(command(L"MATERIALS")->function, command(L"MATBROWSEROPEN")->function);
  EXPECT_EQ(command(L"MATERIALS")->function, command(L"MATLIB")->function);
  EXPECT_EQ(command(L"MATERIALSCLOSE")->function, command(L"MATBROWSERCLOSE")->function);
  EXPECT_EQ(command(L"RENDERWIN")->function, command(L"RENDERWINDOW")->function);
  EXPECT_EQ(command(L"RPREF")->function, command(L"RENDERPRESETS")->function);
  EXPECT_EQ(command(L"RPREFCLOSE")->function, command(L"RENDERPRESETSCLOSE")->function);
  EXPECT_NE(command(L"RENDER")->function, command(L"-RENDER")->function);
}

TEST_F(CommandTable, SevenHelpRegistrations) {
  const auto& help = Korb::Testkit::helpRegistrations();
  // The size has to be asserted first: the loop runs to help.size(), and an eighth registration
  // would read past the end of expected. The order of registration is checked too.
  ASSERT_EQ(help.size(), 7u);
  const wchar_t* expected[] = {L"MATBROWSEROPEN", L"MATBROWSERCLOSE", L"MATEDITOROPEN", L"MATEDITORCLOSE",
                               L"MATERIALMAP",    L"MATERIALASSIGN",  L"RENDER"};
  for (size_t i = 0; i < help.size(); ++i) {
    EXPECT_EQ(help[i].functionName, expected[i]);
    EXPECT_EQ(help[i].topic, expected[i]);
    EXPECT_EQ(help[i].helpFile, L"");
    EXPECT_EQ(help[i].command, 0);
  }
  // -RENDER registers under its help topic, not under its own name.
  EXPECT_EQ(Korb::Testkit::registeredHelp(L"-RENDER"), nullptr);
}

// Both lines search the command's output for the same message: the plain name must give it, the
// dotted name must not.
TEST_F(CommandTable, UndefinedRowRunsOnlyWithTheDotPrefix) {
  EXPECT_NE(host_.run(L"RENDERWIN").find(L"Unknown command"), std::wstring::npos);
  EXPECT_EQ(host_.run(L".RENDERWIN").find(L"Unknown command"), std::wstring::npos);
}

}  // namespace
