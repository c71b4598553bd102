/*
 * Checks how handles turn into hex text and back, and how ids answer while their database lives
 * and after it is gone. An id is a small value made of a database serial and a handle, not a
 * pointer, so it can be kept, compared and hashed at any time. The tests take ids from a live
 * database and then erase the object, destroy the database or make up a handle to reach the
 * failing answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <unordered_set>

#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/resbuf.h"

TEST(DbHandle, TextIsUpperCaseHexWithoutLeadingZeros) {
  EXPECT_EQ(NyDbHandle(0x1F).toText(), L"1F");
  EXPECT_EQ(NyDbHandle(0).toText(), L"0");
  EXPECT_EQ(NyDbHandle(0xFFFFFFFFFFFFFFFFull).toText(), L"FFFFFFFFFFFFFFFF");

  // The longest handle has 16 digits, so 17 places with the end mark would be enough.
  wchar_t buffer[18];
  EXPECT_TRUE(NyDbHandle(0xABC).getIntoAsciiBuffer(buffer, 18));
  EXPECT_STREQ(buffer, L"ABC");
  // ABC needs four places with its end mark. With three the call fails and leaves empty text, not
  // a cut-off AB that would pass for another handle.
  wchar_t small[3];
  EXPECT_FALSE(NyDbHandle(0xABC).getIntoAsciiBuffer(small, 3));
  EXPECT_STREQ(small, L"");
}

TEST(DbHandle, ReadsHexTextAndRefusesAnythingElse) {
  NyDbHandle handle;
  EXPECT_TRUE(NyDbHandle::fromText(L"1f", handle));
  EXPECT_EQ(handle.value(), 0x1Fu);
  // The last one has 17 digits, one more than 64 bits can hold. A sign or a leading space is
  // refused too, although common number parsers would skip them.
  for (const wchar_t* bad : {L"", L"1G", L"-1", L" 1", L"11111111111111111"}) {
    EXPECT_FALSE(NyDbHandle::fromText(bad, handle)) << bad;
  }
}

TEST(DbObjectId, NullValidErasedAndDangling) {
  NyDbObjectId null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.isValid());
  EXPECT_EQ(null.database(), nullptr);
  EXPECT_EQ(null.objectClass(), nullptr);

  auto database = std::make_unique<NyDbDatabase>();
  const NyDbObjectId id = database->globalMaterial();
  ASSERT_TRUE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.database(), database.get());
  EXPECT_EQ(id.objectClass(), NyDbMaterial::desc());

  NyDbObject* object = nullptr;
  ASSERT_EQ(nydbOpenNyDbObject(object, id, NyDb::kForWrite), Korb::eOk);
  ASSERT_EQ(object->erase(), Korb::eOk);
  object->close();
  // Erasing only marks the object: the id stays valid, and erased is a separate answer.
  EXPECT_TRUE(id.isValid());
  EXPECT_TRUE(id.isErased());

  // An id outlives its database without pointing into freed memory.
  database.reset();
  EXPECT_FALSE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(id.database(), nullptr);
  EXPECT_EQ(nydbOpenNyDbObject(object, id, NyDb::kForRead), Korb::eInvalidObjectId);
}

TEST(DbObjectId, AHandleTheDatabaseNeverGaveOutIsNotValid) {
  NyDbDatabase database;
  // The serial is genuine and only the handle lies beyond those given out, so the handle alone
  // causes the refusal.
  const NyDbObjectId forged = NyDbObjectId::fromParts(database.serial(), database.handseed().value() + 100);
  EXPECT_FALSE(forged.isValid());
  NyDbObject* object = nullptr;
  EXPECT_EQ(nydbOpenNyDbObject(object, forged, NyDb::kForRead), Korb::eInvalidObjectId);
  EXPECT_EQ(object, nullptr);
}

TEST(DbObjectId, IdsOfTwoDatabasesDifferEvenWithTheSameHandle) {
  NyDbDatabase first;
  NyDbDatabase second;
  const NyDbObjectId a = first.namedObjectsDictionaryId();
  const NyDbObjectId b = second.namedObjectsDictionaryId();
  // Equal handles are the premise here; without them the ids would differ for a trivial reason.
  ASSERT_EQ(a.handle(), b.handle());
  EXPECT_NE(a, b);
  EXPECT_EQ(b.database(), &second);
  std::unordered_set<NyDbObjectId> hashed = {a, b, a};
  std::set<NyDbObjectId> ordered = {a, b, a};
  EXPECT_EQ(hashed.size(), 2u);
  EXPECT_EQ(ordered.size(), 2u);
}

TEST(DbObjectId, EntityNamesRoundTripAndRefuseDeadDatabases) {
  ads_name name;
  NyDbObjectId back;
  NyDbObjectId id;
  {
    NyDbDatabase database;
    id = database.layerZero();
    ASSERT_EQ(nydbGetAdsName(name, id), Korb::eOk);
    ASSERT_EQ(nydbGetObjectId(back, name), Korb::eOk);
    EXPECT_EQ(back, id);
  }
  // The name still holds the id of the destroyed database. The failed call also resets back, which
  // held a good id until now.
  EXPECT_EQ(nydbGetObjectId(back, name), Korb::eInvalidInput);
  EXPECT_TRUE(back.isNull());
  EXPECT_EQ(nydbGetAdsName(name, NyDbObjectId()), Korb::eNullObjectId);
}
