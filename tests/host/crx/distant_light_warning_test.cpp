// The distant-lights task dialog's "always allow" box, remembered by the companion in the host's
// hide-warning mask and dialog data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "host/win/host_folders.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ui/dialog_data.h"
#include "hostapi/ui/task_dialog.h"

namespace {

// Bits set before each test to show that the companion changes its own bit and leaves the others
// alone.
constexpr unsigned kOtherWarnings = 4u | 2048u;

class DistantLightWarning : public testing::Test {
 protected:
  // host_ is built before SetUp runs, so the session already exists when the mask is set.
  void SetUp() override { nyedSetHideWarningMask(kOtherWarnings); }
  static int rememberedAnswer() {
    int answer = 0;
    // The call returns false when nothing is stored, and 0 then stands for no remembered answer.
    return nyuiGetDialogData(L"Lighting:WarningDlg", L"PhotometricDistantLights", answer) ? answer : 0;
  }
  static bool hidden() { return nyedGetMoreHideWarningDialogs(DovraneCRX::kHideDistantLightsWarning); }
  static Korb::Testkit::UiDriver& driver() { return Korb::Testkit::UiDriver::instance(); }

  Korb::Testkit::HostSession host_;
};

TEST_F(DistantLightWarning, TickingTheBoxOfTheDialogRemembersAllowAndClearingItAsksAgain) {
  RyHostTaskDialog dialog(L"/NyTaskDialogs;component/TaskDialogs.xaml", L"Dovrane.PhotometricDistantLights");
  ASSERT_TRUE(dialog.IsLoaded());
  dialog.SetCheckBoxCallback(DovraneCRX::DistantLightCheckBoxCallBack);
  // The answer has to be set before Show, which uses it in place of a user: button 1002 with the
  // box ticked. Without the second argument the box stays unticked.
  driver().answerTaskDialog(1002, true);
  EXPECT_EQ(dialog.Show(nullptr), 1002);

  EXPECT_TRUE(hidden());
  EXPECT_EQ(rememberedAnswer(), DovraneCRX::kAllowDistantLights);
  EXPECT_EQ(nyedGetHideWarningMask(), kOtherWarnings | DovraneCRX::kHideDistantLightsWarning)
      << "the other warnings keep their bits";

  // Called directly, as the dialog would call it with the box cleared.
  DovraneCRX::DistantLightCheckBoxCallBack(false);
  EXPECT_FALSE(hidden());
  EXPECT_EQ(nyedGetHideWarningMask(), kOtherWarnings);
}

TEST_F(DistantLightWarning, AnUntickedBoxRemembersNothing) {
  RyHostTaskDialog dialog(L"/NyTaskDialogs;component/TaskDialogs.xaml", L"Dovrane.PhotometricDistantLights");
  dialog.SetCheckBoxCallback(DovraneCRX::DistantLightCheckBoxCallBack);
  driver().answerTaskDialog(1002);
  EXPECT_EQ(dialog.Show(nullptr), 1002);
  EXPECT_FALSE(hidden());
  EXPECT_EQ(rememberedAnswer(), 0);
}

// A folder where the dialog data should be: the answer cannot be kept, so the warning is not hidden.
TEST_F(DistantLightWarning, AProfileThatCannotKeepTheAnswerLeavesTheWarningShown) {
  std::filesystem::create_directories(Korb::profileFolder() / "DialogData.json");
  // Capturing must start before the callback, because the message naming the file is written
  // during that call.
  testing::internal::CaptureStderr();
  DovraneCRX::DistantLightCheckBoxCallBack(true);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("DialogData.json"), std::string::npos);
  // The bit depends on the answer being stored: a hidden warning with no remembered answer would
  // leave nothing to act on.
  EXPECT_FALSE(hidden());
  EXPECT_EQ(nyedGetHideWarningMask(), kOtherWarnings);
}

}  // namespace
