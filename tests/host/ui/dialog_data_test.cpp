// Dialog data: numbers and texts kept by dialog name and key in the profile folder, each key holding
// what was set last; a key of the other kind, or none, reads as nothing kept.
#include "hostapi/ui/dialog_data.h"

#include <gtest/gtest.h>

#include "host/testkit/temp_folder.h"
#include "host/win/host_folders.h"

namespace {

class DialogData : public testing::Test {
 protected:
  void SetUp() override { Korb::setProfileFolder(profile_.path()); }
  void TearDown() override { Korb::setProfileFolder(kept_); }

  const std::filesystem::path kept_ = Korb::profileFolder();
  Korb::Testkit::TempFolder profile_;
};

TEST_F(DialogData, TextsComeBackAsSetAndAKeyHoldsTheKindSetLast) {
  const wchar_t* text = L"<?xml version=\"1.0\"?>\n<State Flags=\"3\">\n</State> \u00e9\u4e2d";
  ASSERT_TRUE(nyuiSetDialogData(L"Panel", L"State", text));
  std::wstring read;
  ASSERT_TRUE(nyuiGetDialogData(L"Panel", L"State", read));
  EXPECT_EQ(read, text);
  int number = 7;
  EXPECT_FALSE(nyuiGetDialogData(L"Panel", L"State", number));
  EXPECT_EQ(number, 7);

  ASSERT_TRUE(nyuiSetDialogData(L"Panel", L"State", 42));
  EXPECT_TRUE(nyuiGetDialogData(L"Panel", L"State", number));
  EXPECT_EQ(number, 42);
  read = L"untouched";
  EXPECT_FALSE(nyuiGetDialogData(L"Panel", L"State", read));
  EXPECT_EQ(read, L"untouched");
  // Another dialog's key of the same name is its own.
  EXPECT_FALSE(nyuiGetDialogData(L"Other", L"State", read));
  EXPECT_FALSE(nyuiSetDialogData(L"Panel", L"", L"x"));
  EXPECT_FALSE(nyuiSetDialogData(L"Panel", L"State", static_cast<const wchar_t*>(nullptr)));
}

}  // namespace
