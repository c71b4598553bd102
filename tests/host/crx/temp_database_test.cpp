// The companion's temporary database: one side database, made on the first ask, kept until it is
// destroyed or the companion unloads.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/document.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/light.h"
#include "hostapi/status.h"

namespace {

class TempDb : public testing::Test {
 protected:
  // Runs while host_ is still alive and keeps a temporary database from passing to the next test.
  void TearDown() override { DovraneCRX::destroyTempDb(); }

  // A light in the temporary database's model space, as a dialog's temporary light is made.
  static NyDbObjectId appendLight() {
    // Asking creates the database when there is none, so this also works right after a destroy.
    NyDbDatabase* database = DovraneCRX::getTempDb();
    NyAxDocLock lock(database);
    EXPECT_EQ(lock.lockStatus(), Korb::eOk);
    NyDbObjectPointer<NyDbBlockTableRecord> space(database->modelSpaceId(), NyDb::kForWrite);
    EXPECT_EQ(space.openStatus(), Korb::eOk);
    NyDbObjectId id;
    auto* light = new NyDbLight();
    EXPECT_EQ(space->appendNyDbEntity(id, light), Korb::eOk);
    // The database owns the light once it is appended, so the pointer is closed and never deleted
    // here.
    light->close();
    return id;
  }

  Korb::Testkit::HostSession host_;
};

TEST_F(TempDb, IsOneSideDatabaseUntilDestroyedThenANewOne) {
  NyDbDatabase* first = DovraneCRX::getTempDb();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DovraneCRX::getTempDb(), first);
  EXPECT_NE(first, host_.document()->database());
  EXPECT_NE(first, nydbHostApplicationServices()->workingDatabase());
  const NyDbObjectId light = appendLight();
  EXPECT_EQ(light.database(), first);

  DovraneCRX::destroyTempDb();
  // The id outlives its database and must be able to tell that the light is gone without touching
  // freed memory.
  EXPECT_FALSE(light.isValid()) << "the light went with its database";
  const NyDbObjectId again = appendLight();
  // Serials are compared and not pointers, since a new database may get the address of the old
  // one.
  EXPECT_NE(again.databaseSerial(), light.databaseSerial()) << "a new database, not the old one kept";
  EXPECT_TRUE(again.isValid());
}

TEST_F(TempDb, DestroyingWhenThereIsNoneIsHarmless) {
  DovraneCRX::destroyTempDb();
  DovraneCRX::destroyTempDb();
  // Created once between the two pairs, so destroying is tried both before a first use and after
  // one.
  EXPECT_NE(DovraneCRX::getTempDb(), nullptr);
  DovraneCRX::destroyTempDb();
  DovraneCRX::destroyTempDb();
}

TEST_F(TempDb, GoesWhenTheCompanionUnloads) {
  ASSERT_TRUE(nyrxDynamicLinker()->loadModule(L"nydovrane.crx", false, false));
  const NyDbObjectId light = appendLight();
  ASSERT_TRUE(light.isValid());
  // The unload itself has to destroy the database; TearDown then finds none, which is allowed.
  ASSERT_TRUE(nyrxDynamicLinker()->unloadModule(L"nydovrane.crx", false, false));
  EXPECT_FALSE(light.isValid());
}

}  // namespace
