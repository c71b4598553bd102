/*
 * Checks a dictionary's rules for keys, order, ownership and erased entries. The fixture gives a
 * test a new database with its named objects dictionary open for write; add() puts closed xrecords
 * in, and keys() reads back what iteration shows. A new database already has two entries there, so
 * the expected lists begin with them and the counts start at 2. Objects are reached again by id,
 * and changes made through the object itself, such as an erase or a rename, must show in the
 * dictionary that holds it.
 */
#include "hostapi/db/dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testkit/failures.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/xrecord.h"

namespace {

class DbDictionary : public testing::Test {
 protected:
  // The dictionary stays open for write through the test body. If it cannot be opened, the fatal
  // failure here keeps the body from running.
  void SetUp() override {
    dictionary.open(database.namedObjectsDictionaryId(), NyDb::kForWrite);
    ASSERT_EQ(dictionary.openStatus(), Korb::eOk);
  }
  // Planned failures are kept outside the fixture, so one left unused would otherwise reach the
  // next test.
  void TearDown() override { Korb::Testkit::clearFailures(); }

  // Adds a new xrecord under the key and closes it.
  Korb::ErrorStatus add(const wchar_t* key, NyDbObjectId* id = nullptr) {
    // The pointer closes the record on return, so a test can open it again by the id it gets back.
    NyDbObjectPointer<NyDbXrecord> record;
    record.create();
    NyDbObjectId made;
    const Korb::ErrorStatus es = dictionary->setAt(key, record.object(), made);
    if (id != nullptr) {
      *id = made;
    }
    return es;
  }

  // Keeps the iterator's order and does not sort, so the tests can check positions as well as
  // spelling.
  std::vector<std::wstring> keys() const {
    std::vector<std::wstring> list;
    for (auto it = dictionary->newIterator(); !it->done(); it->next()) {
      list.emplace_back(it->name());
    }
    return list;
  }

  // Must be declared before the dictionary pointer. Members are destroyed in reverse order, so the
  // dictionary is closed while its database still exists.
  NyDbDatabase database;
  NyDbObjectPointer<NyDbDictionary> dictionary;
};

TEST_F(DbDictionary, KeysIgnoreCaseAndKeepTheirOrder) {
  NyDbObjectId b;
  ASSERT_EQ(add(L"Bravo", &b), Korb::eOk);
  ASSERT_EQ(add(L"alpha"), Korb::eOk);
  NyDbObjectId found;
  EXPECT_EQ(dictionary->getAt(L"BRAVO", found), Korb::eOk);
  EXPECT_EQ(found, b);
  EXPECT_TRUE(dictionary->has(L"ALPHA"));
  EXPECT_EQ(dictionary->getAt(L"charlie", found), Korb::eKeyNotFound);
  // A failed look-up sets the id to null; it still held the id of Bravo from the call before.
  EXPECT_TRUE(found.isNull());
  // Bravo stands before alpha, so the order is that of adding and not alphabetical.
  EXPECT_EQ(keys(), (std::vector<std::wstring>{L"KORB_MATERIAL", L"KORB_VISUALSTYLE", L"Bravo", L"alpha"}));
  std::wstring key;
  ASSERT_EQ(dictionary->nameAt(b, key), Korb::eOk);
  EXPECT_EQ(key, L"Bravo");
  EXPECT_EQ(dictionary->numEntries(), 4);
}

TEST_F(DbDictionary, RefusedKeysAnswerInvalidKeyAndAddNothing) {
  // Arms a single refusal for the key Low, which is valid in itself. The loop uses it up, so the
  // same key is accepted afterwards.
  Korb::Testkit::failOperation(L"dictionarySetAt:Low", 1);
  for (const wchar_t* key :
       {L"", L"a/b", L"a\\b", L"a:b", L"a|b", L"a,b", L"a=b", L"a`b", L"a*b", L"a\tb", L"Low"}) {
    NyDbXrecord* record = new NyDbXrecord();
    NyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(key, record, id), Korb::eInvalidKey) << key;
    EXPECT_FALSE(record->isDatabaseResident());
    // A refused record was not taken over by the dictionary, so it still belongs to the test and
    // is deleted here.
    delete record;
  }
  EXPECT_EQ(dictionary->numEntries(), 2);
  // The testkit refused the key once; the braces and hyphens of a GUID key are fine.
  EXPECT_EQ(add(L"Low"), Korb::eOk);
  EXPECT_EQ(add(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}"), Korb::eOk);
}

TEST_F(DbDictionary, SettingAKeyAgainErasesTheOldEntryInItsPlace) {
  NyDbObjectId first;
  NyDbObjectId second;
  ASSERT_EQ(add(L"One", &first), Korb::eOk);
  ASSERT_EQ(add(L"Two"), Korb::eOk);
  // The key matches One without regard to case, so this replaces the entry. The new spelling and
  // the new id take the old position, ahead of Two.
  ASSERT_EQ(add(L"ONE", &second), Korb::eOk);
  EXPECT_TRUE(first.isErased());
  NyDbObjectId found;
  dictionary->getAt(L"one", found);
  EXPECT_EQ(found, second);
  EXPECT_EQ(keys(), (std::vector<std::wstring>{L"KORB_MATERIAL", L"KORB_VISUALSTYLE", L"ONE", L"Two"}));
}

TEST_F(DbDictionary, EntriesAreOwnedAndErasedEntriesAreHidden) {
  NyDbObjectId id;
  ASSERT_EQ(add(L"Entry", &id), Korb::eOk);
  {
    NyDbObjectPointer<NyDbXrecord> record(id, NyDb::kForWrite);
    EXPECT_EQ(record->ownerId(), dictionary->objectId());
    // The erase goes through the record and the dictionary is not told. Look-ups by key and by id,
    // the count and the iteration must each leave the entry out.
    record->erase();
  }
  EXPECT_FALSE(dictionary->has(L"Entry"));
  EXPECT_FALSE(dictionary->has(id));
  EXPECT_EQ(dictionary->numEntries(), 2);
  EXPECT_EQ(keys(), (std::vector<std::wstring>{L"KORB_MATERIAL", L"KORB_VISUALSTYLE"}));
  // A new entry under the key of an erased one.
  NyDbObjectId again;
  ASSERT_EQ(add(L"entry", &again), Korb::eOk);
  // The new entry is a new object; the erased one is not brought back.
  EXPECT_NE(again, id);
}

TEST_F(DbDictionary, RemoveTakesTheEntryOutWithoutErasingIt) {
  NyDbObjectId id;
  ASSERT_EQ(add(L"Entry", &id), Korb::eOk);
  NyDbObjectId removed;
  // Unlike an erase, this only undoes the ownership: the record keeps its id, can still be opened,
  // and has no owner.
  ASSERT_EQ(dictionary->remove(L"ENTRY", removed), Korb::eOk);
  EXPECT_EQ(removed, id);
  EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(dictionary->has(L"Entry"));
  NyDbObjectPointer<NyDbXrecord> record(id, NyDb::kForRead);
  EXPECT_TRUE(record->ownerId().isNull());
  EXPECT_EQ(dictionary->remove(L"Entry"), Korb::eKeyNotFound);
  EXPECT_EQ(dictionary->remove(id), Korb::eKeyNotFound);
}

// Look-ups by key go through an index: it must follow entries taken out before others, renamed, and
// erased under a key that a new entry takes again.
TEST_F(DbDictionary, LookUpsFollowRemovalsRenamesAndReusedKeys) {
  NyDbObjectId first, second, third;
  ASSERT_EQ(add(L"First", &first), Korb::eOk);
  ASSERT_EQ(add(L"Second", &second), Korb::eOk);
  ASSERT_EQ(add(L"Third", &third), Korb::eOk);
  // First stood ahead of the others, so taking it out moves Third from position 4 to 3, counted
  // from zero. An index that kept the old positions would now miss it or find another entry.
  ASSERT_EQ(dictionary->remove(first), Korb::eOk);
  NyDbObjectId found;
  EXPECT_EQ(dictionary->getAt(L"THIRD", found), Korb::eOk);
  EXPECT_EQ(found, third);
  ASSERT_EQ(dictionary->setName(L"second", L"Renamed"), Korb::eOk);
  EXPECT_EQ(dictionary->getAt(L"renamed", found), Korb::eOk);
  EXPECT_EQ(found, second);
  EXPECT_FALSE(dictionary->has(L"Second"));
  {
    NyDbObjectPointer<NyDbXrecord> erased(third, NyDb::kForWrite);
    erased->erase();
  }
  EXPECT_FALSE(dictionary->has(L"Third"));
  NyDbObjectId again;
  ASSERT_EQ(add(L"third", &again), Korb::eOk);
  EXPECT_EQ(dictionary->getAt(L"Third", found), Korb::eOk);
  // The erased record had the same key, so the look-up must lead to the new id and not to the old
  // one.
  EXPECT_EQ(found, again);
  EXPECT_EQ(keys(), (std::vector<std::wstring>{L"KORB_MATERIAL", L"KORB_VISUALSTYLE", L"Renamed", L"third"}));
}

TEST_F(DbDictionary, SetNameRenamesAKey) {
  NyDbObjectId id;
  ASSERT_EQ(add(L"Old", &id), Korb::eOk);
  ASSERT_EQ(add(L"Taken"), Korb::eOk);
  EXPECT_EQ(dictionary->setName(L"missing", L"x"), Korb::eKeyNotFound);
  // TAKEN clashes with Taken, as the check for duplicates ignores case too.
  EXPECT_EQ(dictionary->setName(L"Old", L"TAKEN"), Korb::eDuplicateKey);
  EXPECT_EQ(dictionary->setName(L"Old", L"a/b"), Korb::eInvalidKey);
  ASSERT_EQ(dictionary->setName(L"old", L"OLD"), Korb::eOk);  // a change of case only
  ASSERT_EQ(dictionary->setName(L"OLD", L"New"), Korb::eOk);
  NyDbObjectId found;
  EXPECT_EQ(dictionary->getAt(L"new", found), Korb::eOk);
  EXPECT_EQ(found, id);
  EXPECT_FALSE(dictionary->has(L"Old"));
  // A rename keeps the entry's place: New stands where Old was, before Taken.
  EXPECT_EQ(keys(), (std::vector<std::wstring>{L"KORB_MATERIAL", L"KORB_VISUALSTYLE", L"New", L"Taken"}));
}

TEST_F(DbDictionary, ARenamedMaterialMovesItsKey) {
  // Open for read only, and yet the rename below moves the key in it. The change comes from the
  // material, not from a call on this dictionary.
  NyDbObjectPointer<NyDbDictionary> materials(database.materialDictionaryId(), NyDb::kForRead);
  NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
  EXPECT_EQ(global->setName(L"ByLayer"), Korb::eDuplicateKey);
  // A refused rename leaves the material's name as it was, so name and key still agree.
  EXPECT_EQ(global->name(), L"Global");
  ASSERT_EQ(global->setName(L"World"), Korb::eOk);
  EXPECT_TRUE(materials->has(L"World"));
  EXPECT_FALSE(materials->has(L"Global"));
}

TEST_F(DbDictionary, RefusesWithoutAWriteOpenOrForAnObjectOfAnotherDatabase) {
  NyDbDatabase other;
  NyDbObjectPointer<NyDbMaterial> foreign(other.globalMaterial(), NyDb::kForWrite);
  NyDbObjectId id;
  // The material already lives in another database, and an entry must belong to the dictionary's
  // own.
  EXPECT_EQ(dictionary->setAt(L"Foreign", foreign.object(), id), Korb::eInvalidObjectId);
  EXPECT_EQ(dictionary->setAt(L"Nothing", nullptr, id), Korb::eNullPtr);

  // From here on the dictionary is open for read, so the three calls that would change it are
  // refused.
  dictionary->downgradeOpen();
  NyDbXrecord record;
  EXPECT_EQ(dictionary->setAt(L"Late", &record, id), Korb::eNotOpenForWrite);
  EXPECT_EQ(dictionary->remove(L"KORB_MATERIAL"), Korb::eNotOpenForWrite);
  EXPECT_EQ(dictionary->setName(L"KORB_MATERIAL", L"X"), Korb::eNotOpenForWrite);
  // The record lives on the stack, so it must not have become the database's property through the
  // refused call.
  EXPECT_FALSE(record.isDatabaseResident());

  // A dictionary that is in no database has nowhere to put an entry, and says so with a status of
  // its own.
  NyDbDictionary loose;
  EXPECT_EQ(loose.setAt(L"Key", &record, id), Korb::eNoDatabase);
}

TEST_F(DbDictionary, AnExtensionDictionaryBelongsToItsObject) {
  NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
  ASSERT_EQ(global->createExtensionDictionary(), Korb::eOk);
  const NyDbObjectId extension = global->extensionDictionary();
  // Asking again succeeds and keeps the dictionary that is there, so a caller need not check for
  // one first.
  ASSERT_EQ(global->createExtensionDictionary(), Korb::eOk);
  EXPECT_EQ(global->extensionDictionary(), extension);
  {
    NyDbObjectPointer<NyDbDictionary> opened(extension, NyDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Korb::eOk);  // made closed
    EXPECT_EQ(opened->ownerId(), global->objectId());
  }
  // The block above has closed the extension dictionary by now. Erasing the owner erases it as
  // well.
  global->erase();
  EXPECT_TRUE(extension.isErased());
}

}  // namespace
