/*
 * Checks which opens of a database object are granted, what the open object then permits, and how
 * it is closed again. A table of cases covers the modes held against the mode asked for; the other
 * tests follow one object through erase, upgrade, downgrade and copy. A successful open has to be
 * matched by a close, because a forgotten one blocks later writers, and several tests use a fresh
 * write open as proof that nothing was left open.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/testkit/case_printer.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

namespace {

using NyDb::kForNotify;
using NyDb::kForRead;
using NyDb::kForWrite;

// The modes in held are opened in order and kept; then asked is tried on the same object.
struct OpenCase {
  std::vector<NyDb::OpenMode> held;
  NyDb::OpenMode asked;
  Korb::ErrorStatus expected;
};

const char* modeName(NyDb::OpenMode mode) {
  return mode == kForRead ? "read" : mode == kForWrite ? "write" : "notify";
}

// Prints the modes as words, since their bare values would say little in a failing case.
void PrintTo(const OpenCase& c, std::ostream* out) {
  std::vector<const char*> held;
  for (NyDb::OpenMode mode : c.held) held.push_back(modeName(mode));
  Korb::Testkit::printCase(out, held, modeName(c.asked), c.expected);
}

class DbOpenRules : public testing::TestWithParam<OpenCase> {};

TEST_P(DbOpenRules, AnswerByWhatIsHeld) {
  NyDbDatabase database;
  const NyDbObjectId id = database.globalMaterial();
  std::vector<NyDbObject*> opened;
  for (NyDb::OpenMode mode : GetParam().held) {
    NyDbObject* object = nullptr;
    // The held opens must all succeed, otherwise the answer to the last one would say nothing
    // about the rule.
    ASSERT_EQ(nydbOpenNyDbObject(object, id, mode), Korb::eOk);
    opened.push_back(object);
  }
  NyDbObject* object = nullptr;
  EXPECT_EQ(nydbOpenNyDbObject(object, id, GetParam().asked), GetParam().expected);
  // A refused open leaves the pointer null, so there is a close to make only when the open was
  // granted.
  if (object != nullptr) {
    EXPECT_EQ(object->close(), Korb::eOk);
  }
  // The same object can be in the list twice, once for each open. Two read opens need two closes.
  for (NyDbObject* held : opened) {
    EXPECT_EQ(held->close(), Korb::eOk);
  }
  // Every open was closed again: the object takes a writer.
  NyDbObjectPointer<NyDbMaterial> writer(id, kForWrite);
  EXPECT_EQ(writer.openStatus(), Korb::eOk);
}

// Readers share the object, while a writer keeps out readers and other writers, and a reader keeps
// out a writer. The status names the mode that is in the way, not the one asked for. Notify goes
// together with a writer in either order.
INSTANTIATE_TEST_SUITE_P(Cases, DbOpenRules,
                         testing::Values(OpenCase{{}, kForRead, Korb::eOk},
                                         OpenCase{{kForRead, kForRead}, kForRead, Korb::eOk},
                                         OpenCase{{kForRead}, kForWrite, Korb::eWasOpenForRead},
                                         OpenCase{{kForWrite}, kForWrite, Korb::eWasOpenForWrite},
                                         OpenCase{{kForWrite}, kForRead, Korb::eWasOpenForWrite},
                                         OpenCase{{kForWrite}, kForNotify, Korb::eOk},
                                         OpenCase{{kForNotify}, kForWrite, Korb::eOk}),
                         Korb::Testkit::CaseNameOfValues<>{});

TEST(DbOpen, StatusesOfIdsAndClasses) {
  NyDbDatabase database;
  const NyDbObjectId id = database.globalMaterial();
  NyDbMaterial* material = nullptr;
  EXPECT_EQ(nydbOpenObject(material, NyDbObjectId(), kForRead), Korb::eNullObjectId);

  // Another class: nothing is opened, so a writer still gets in.
  NyDbLayerTableRecord* layer = nullptr;
  EXPECT_EQ(nydbOpenObject(layer, id, kForRead), Korb::eWrongObjectType);
  EXPECT_EQ(layer, nullptr);
  ASSERT_EQ(nydbOpenObject(material, id, kForWrite), Korb::eOk);
  ASSERT_EQ(material->erase(), Korb::eOk);
  // The object is still open after the first erase, so the second is answered by its erased state.
  // The close is still owed.
  EXPECT_EQ(material->erase(), Korb::eWasErased);
  material->close();

  EXPECT_EQ(nydbOpenObject(material, id, kForRead), Korb::eWasErased);
  // The database gives no global material while it is erased, so the test goes on with the id it
  // kept.
  EXPECT_TRUE(database.globalMaterial().isNull());
  // The fourth argument lets an erased object be opened. Without it the open fails with
  // eWasErased, and there would be no way to reach the object and unerase it.
  ASSERT_EQ(nydbOpenObject(material, id, kForWrite, true), Korb::eOk);
  EXPECT_TRUE(material->isErased());
  EXPECT_EQ(material->erase(false), Korb::eOk);
  material->close();
  EXPECT_EQ(nydbOpenObject(material, id, kForRead), Korb::eOk);
  material->close();
  EXPECT_EQ(database.globalMaterial(), id);
}

TEST(DbOpen, UpgradeAndDowngrade) {
  NyDbDatabase database;
  NyDbMaterial* material = nullptr;
  ASSERT_EQ(nydbOpenObject(material, database.globalMaterial(), kForRead), Korb::eOk);
  EXPECT_EQ(material->setDescription(L"x"), Korb::eNotOpenForWrite);

  NyDbMaterial* second = nullptr;
  ASSERT_EQ(nydbOpenObject(second, database.globalMaterial(), kForRead), Korb::eOk);
  // An upgrade needs its caller to be the only reader. The refusal leaves the read open in place,
  // so the same call succeeds once the second reader has closed.
  EXPECT_EQ(material->upgradeOpen(), Korb::eWasOpenForRead);
  second->close();

  ASSERT_EQ(material->upgradeOpen(), Korb::eOk);
  EXPECT_TRUE(material->isWriteEnabled());
  EXPECT_EQ(material->setDescription(L"changed"), Korb::eOk);
  EXPECT_EQ(material->upgradeOpen(), Korb::eWasOpenForWrite);
  ASSERT_EQ(material->downgradeOpen(), Korb::eOk);
  EXPECT_FALSE(material->isWriteEnabled());
  EXPECT_TRUE(material->isReadEnabled());
  // A downgrade turns the write open into a read open and does not end it. One close is still
  // needed, and a second one has nothing to close.
  EXPECT_EQ(material->downgradeOpen(), Korb::eNotOpenForWrite);
  EXPECT_EQ(material->description(), L"changed");
  EXPECT_EQ(material->close(), Korb::eOk);
  EXPECT_EQ(material->close(), Korb::eInvalidInput);
}

// An object in no database has no opens to count: it can be changed freely, and closing it does
// nothing harmful. Erasing and the extension dictionary need a database and are refused.
TEST(DbOpen, ANewObjectIsWritableWithoutAnOpen) {
  NyDbMaterial material;
  EXPECT_TRUE(material.isWriteEnabled());
  EXPECT_EQ(material.setName(L"Brick"), Korb::eOk);
  EXPECT_EQ(material.close(), Korb::eOk);
  EXPECT_EQ(material.erase(), Korb::eNoDatabase);
  EXPECT_EQ(material.createExtensionDictionary(), Korb::eNoDatabase);
}

// A type of its own, so the catch below takes the abort and no other exception.
struct AbortSeen : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(DbOpen, AssertWriteEnabledStopsTheHostOnAReadOpenObject) {
  NyDbDatabase database;
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), kForRead);
  ASSERT_EQ(material.openStatus(), Korb::eOk);
  // The handler throws, which carries control out of the assertion and back to the test instead of
  // stopping the host.
  const NyRxAbortHandler previous =
      nyrxSetAbortHandler([](const std::wstring& message) { throw AbortSeen(Korb::toUtf8(message)); });
  try {
    material->assertWriteEnabled();
    // Reached only if the assertion let a read open pass. It notes the failure and goes on, so the
    // handler is still put back.
    ADD_FAILURE() << "no abort";
  } catch (const AbortSeen& e) {
    EXPECT_NE(std::string(e.what()).find("not open for write"), std::string::npos) << e.what();
  }
  // The handler is shared by the whole program, so the previous one has to return for later tests.
  nyrxSetAbortHandler(previous);
}

TEST(DbOpen, ThePointerClosesWhatItOpenedAndDeletesWhatWasNeverAdded) {
  NyDbDatabase database;
  {
    NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), kForWrite);
    ASSERT_EQ(material.openStatus(), Korb::eOk);
  }
  // This would give eWasOpenForWrite if the pointer in the scope above had not closed its object.
  NyDbObjectPointer<NyDbMaterial> again(database.globalMaterial(), kForWrite);
  EXPECT_EQ(again.openStatus(), Korb::eOk);
  again.close();

  NyDbObjectId added;
  {
    NyDbObjectPointer<NyDbMaterial> fresh;
    fresh.create();
    fresh->setName(L"Steel");
    NyDbObjectPointer<NyDbDictionary> materials(database.materialDictionaryId(), kForWrite);
    // The dictionary takes over the new material and gives its id. From then on the pointer must
    // close it at the end of the scope, as deleting it would leave the dictionary with a dead
    // entry.
    ASSERT_EQ(materials->setAt(L"Steel", fresh.object(), added), Korb::eOk);
  }
  // The added material was closed, not deleted.
  NyDbObjectPointer<NyDbMaterial> steel(added, kForWrite);
  ASSERT_EQ(steel.openStatus(), Korb::eOk);
  EXPECT_EQ(steel->name(), L"Steel");

  // A pointer of the wrong class opens nothing and tests as false, so it has nothing to close.
  NyDbObjectPointer<NyDbDictionary> wrong(database.globalMaterial(), kForRead);
  EXPECT_EQ(wrong.openStatus(), Korb::eWrongObjectType);
  EXPECT_FALSE(wrong);
}

TEST(DbOpen, CopyFromTakesTheFieldsOfTheSameClassOnly) {
  NyDbMaterial source;
  source.setName(L"Oak");
  source.setDescription(L"wood");
  source.setSpecular(NyGiMaterialColor(), NyGiMaterialMap(), 0.25);
  NyDbMaterial target;
  ASSERT_EQ(target.copyFrom(&source), Korb::eOk);
  EXPECT_EQ(target.name(), L"Oak");
  EXPECT_EQ(target.description(), L"wood");
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  double gloss = 0;
  target.getSpecular(colour, map, gloss);
  EXPECT_EQ(gloss, 0.25);
  NyDbDictionary other;
  EXPECT_EQ(target.copyFrom(&other), Korb::eNotThatKindOfClass);

  NyDbDatabase database;
  NyDbObjectPointer<NyDbMaterial> resident(database.globalMaterial(), kForRead);
  // Copying into an object counts as a change, so a read open is not enough, and the refusal
  // leaves the old fields untouched.
  EXPECT_EQ(resident->copyFrom(&source), Korb::eNotOpenForWrite);
  EXPECT_EQ(resident->name(), L"Global");
}

}  // namespace
