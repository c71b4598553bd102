// The companion module's flag of the one-time material migration lives in the profile: another
// profile has its own, and the profile keeps it for the next start.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/win/host_folders.h"
#include "hostapi/crx/dovrane_crx.h"

namespace {

TEST(MaterialMigrationFlag, IsKeptInTheProfileFolder) {
  Korb::Testkit::HostSession session;
  const std::filesystem::path profile = Korb::profileFolder();
  EXPECT_FALSE(DovraneCRX::isMaterialsMigrated());
  DovraneCRX::setMaterialMigrated(true);
  EXPECT_TRUE(DovraneCRX::isMaterialsMigrated());
  EXPECT_NE(Korb::Testkit::readTextFile(profile / "Registry.json").find("MaterialsMigrated"), std::string::npos);

  const Korb::Testkit::TempFolder other;
  Korb::setProfileFolder(other.path());
  EXPECT_FALSE(DovraneCRX::isMaterialsMigrated());
  Korb::setProfileFolder(profile);
  EXPECT_TRUE(DovraneCRX::isMaterialsMigrated());
  DovraneCRX::setMaterialMigrated(false);
  EXPECT_FALSE(DovraneCRX::isMaterialsMigrated());
}

}  // namespace
