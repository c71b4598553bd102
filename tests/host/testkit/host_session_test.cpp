// What a test session does with the user profile folder, which test programs running side by side
// would otherwise share.
#include "host/testkit/host_session.h"

#include <gtest/gtest.h>

#include "host/testkit/temp_folder.h"
#include "host/ui/hideable_dialogs.h"
#include "host/win/host_folders.h"

namespace {

using Korb::HideableDialogs;
using Korb::Testkit::HostSession;
using Korb::Testkit::readTextFile;
using Korb::Testkit::TempFolder;
using Korb::Testkit::writeTextFile;

constexpr const char* kAnswersFile = "HideableTaskDialogs.json";
constexpr const char* kOtherProgramsAnswers = "{\"Other.Program.Dialog\": 1003}\n";

// The profile folder in use before a session stands for the one other test programs share: one of
// them has hidden a dialog there.
class HostSessionProfile : public testing::Test {
 protected:
  void SetUp() override {
    Korb::setProfileFolder(shared_.path());
    writeTextFile(shared_ / kAnswersFile, kOtherProgramsAnswers);
  }
  void TearDown() override { Korb::setProfileFolder(kept_); }

  const std::filesystem::path kept_ = Korb::profileFolder();
  TempFolder shared_;
};

TEST_F(HostSessionProfile, WhatOneTestRemembersReachesNoOther) {
  std::filesystem::path own;
  {
    HostSession session;
    own = Korb::profileFolder();
    EXPECT_NE(own, shared_.path());
    EXPECT_FALSE(HideableDialogs::instance().contains(L"Other.Program.Dialog"));
    ASSERT_TRUE(HideableDialogs::instance().remember(L"This.Test.Dialog", 1001));
    EXPECT_TRUE(std::filesystem::exists(own / kAnswersFile));
  }
  EXPECT_EQ(Korb::profileFolder(), shared_.path());
  EXPECT_FALSE(std::filesystem::exists(own)) << own;
  EXPECT_EQ(readTextFile(shared_ / kAnswersFile), kOtherProgramsAnswers);
}

// A test that moves the profile folder itself gets the one in use before the session back, and the
// session's reset leaves the folder it was moved to alone.
TEST_F(HostSessionProfile, AFolderATestMovedToIsLeftAsItIs) {
  TempFolder moved;
  writeTextFile(moved / kAnswersFile, kOtherProgramsAnswers);
  {
    HostSession session;
    Korb::setProfileFolder(moved.path());
    EXPECT_TRUE(HideableDialogs::instance().contains(L"Other.Program.Dialog"));
  }
  EXPECT_EQ(Korb::profileFolder(), shared_.path());
  EXPECT_EQ(readTextFile(moved / kAnswersFile), kOtherProgramsAnswers);
  EXPECT_EQ(readTextFile(shared_ / kAnswersFile), kOtherProgramsAnswers);
}

}  // namespace
