// JSON read by the host is refused past a fixed nesting, in drawings and in the profile's files alike.
#include "host/win/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testkit/temp_folder.h"
#include "host/ui/hideable_dialogs.h"
#include "host/ui/nav_dialog_memory.h"
#include "host/win/host_folders.h"

namespace {

std::string nested(int levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

TEST(BoundedJson, TakesNestingUpToTheBoundAndRefusesDeeper) {
  struct Case {
    int levels;
    bool parsed;
  };
  for (const Case c : {Case{1, true}, Case{Korb::kJsonDepthLimit, true},
                       Case{Korb::kJsonDepthLimit + 1, false}, Case{1000000, false}}) {
    std::string error;
    const auto value = Korb::parseBoundedJson(nested(c.levels), error);
    EXPECT_EQ(value.has_value(), c.parsed) << c.levels;
    EXPECT_EQ(error.empty(), c.parsed) << c.levels << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(Korb::parseBoundedJson("{\"a\": 1e999}", error));
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
}

// A damaged profile file is as good as none: the defaults hold and the next answer is kept.
TEST(BoundedJson, ProfileFilesNestedTooDeepGiveTheDefaults) {
  Korb::Testkit::TempFolder folder;
  const std::filesystem::path before = Korb::profileFolder();
  Korb::setProfileFolder(folder.path());
  const std::string deep = "{\"a\":" + nested(100000) + "}";
  Korb::Testkit::writeTextFile(folder / "HideableTaskDialogs.json", deep);
  Korb::Testkit::writeTextFile(folder / "NavigationDialogs.json", deep);

  EXPECT_FALSE(Korb::HideableDialogs::instance().contains(L"a"));
  Korb::NavDialogMemory memory;
  EXPECT_FALSE(Korb::recallNavDialog(L"Root", L"a", memory));
  Korb::rememberNavDialog(L"Root", L"Save", {L"C:\\out", 2});
  ASSERT_TRUE(Korb::recallNavDialog(L"Root", L"Save", memory));
  EXPECT_EQ(memory.filterIndex, 2);
  Korb::setProfileFolder(before);
}

}  // namespace
