// The kept placements of named dialogs: read back as kept, and any damaged, refused or absurd file
// read as no placement, never waited for.
#include "host/ui/dialog_placement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "host/testkit/case_printer.h"
#include "host/testkit/temp_folder.h"
#include "host/win/host_folders.h"

namespace {

// Gives each test a profile folder of its own, so that remembering and recalling work on a
// placements file of that test alone, and puts the earlier folder back afterwards. Tests recall
// what they have just remembered, or plant a file at file() first and expect no position from it.
class DialogPlacement : public testing::Test {
 protected:
  void SetUp() override { Korb::setProfileFolder(profile_.path()); }
  void TearDown() override { Korb::setProfileFolder(kept_); }
  std::filesystem::path file() const { return profile_ / "DialogPlacements.json"; }

  // Read while the fixture is constructed, before SetUp changes the folder; read any later it
  // would hold the temporary one.
  const std::filesystem::path kept_ = Korb::profileFolder();
  Korb::Testkit::TempFolder profile_;
};

TEST_F(DialogPlacement, APositionKeptIsRecalledByName) {
  Korb::rememberDialogPosition(L"NyMotionPath", POINT{120, -40});
  const std::optional<POINT> recalled = Korb::recallDialogPosition(L"NyMotionPath");
  ASSERT_TRUE(recalled);
  EXPECT_EQ(recalled->x, 120);
  EXPECT_EQ(recalled->y, -40);
  // A kept name that is only the beginning of the one asked for does not match.
  EXPECT_FALSE(Korb::recallDialogPosition(L"NyMotionPathName"));
}

struct DamagedFile {
  const char* name;
  std::string text;
};

void PrintTo(const DamagedFile& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name);
}

class DamagedPlacements : public DialogPlacement, public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPlacements, AreReadAsNoPlacement) {
  Korb::Testkit::writeTextFile(file(), GetParam().text);
  EXPECT_FALSE(Korb::recallDialogPosition(L"NyMotionPath"));
}

// 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits, and 18446744073709551615 would
// become -1, so a narrowing read would pass off either as a real position.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPlacements,
    testing::Values(DamagedFile{"notJson", "{\"NyMotionPath\": "},
                    DamagedFile{"beyondALong", R"({"NyMotionPath": {"left": 4294967296, "top": 0}})"},
                    DamagedFile{"beyondEverything",
                                R"({"NyMotionPath": {"left": 18446744073709551615, "top": 0}})"},
                    DamagedFile{"notANumber", R"({"NyMotionPath": {"left": "10", "top": 0}})"},
                    DamagedFile{"nestedTooDeep", std::string(100000, '[') + std::string(100000, ']')}),
    Korb::Testkit::CaseName{});

TEST_F(DialogPlacement, AFifoInThePlaceOfTheFileIsNotWaitedFor) {
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  EXPECT_FALSE(Korb::recallDialogPosition(L"NyMotionPath"));
  // Remembering must return as well, without putting a regular file in the place of the FIFO.
  Korb::rememberDialogPosition(L"NyMotionPath", POINT{1, 2});
  EXPECT_TRUE(std::filesystem::is_fifo(file()));
}

}  // namespace
