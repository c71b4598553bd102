// The motion-path and named-path dictionaries, and the dialog settings record.
#include "hostapi/scene/path_dictionaries.h"

#include <gtest/gtest.h>

#include "host/scene/motion_path_classes.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/failures.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/scene/cam_animation_io_helper.h"
#include "hostapi/scene/cam_animation_record_helper.h"
#include "hostapi/scene/motion_path.h"
#include "hostapi/scene/point_path.h"

namespace {

using Accessor = Korb::ErrorStatus (*)(NyDbDatabase*, NyDbDictionary*&, NyDb::OpenMode, bool);

// Pairs an accessor with the key its dictionary must appear under, so the same tests run for
// motion paths and named paths.
struct DictionaryCase {
  const char* name;
  Accessor accessor;
  const wchar_t* key;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DictionaryCase.
void PrintTo(const DictionaryCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.key);
}

class PathDictionaries : public testing::TestWithParam<DictionaryCase> {
 protected:
  // A failure requested through failOperation is held outside the fixture; clearing it keeps it
  // from reaching the next test.
  void TearDown() override { Korb::Testkit::clearFailures(); }

  // Looks the key up directly, without the accessor under test. The status of getAt is ignored, so
  // a missing key shows as an id that is still null.
  NyDbObjectId namedEntry() const {
    NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForRead);
    NyDbObjectId id;
    named->getAt(GetParam().key, id);
    return id;
  }

  NyDbDatabase database;
};

TEST_P(PathDictionaries, AreMadeWhenMissingOnlyWhenAskedTo) {
  // The pointer starts as a value that is not null and is not dereferenced, so finding null
  // afterwards proves that the accessor set it.
  NyDbDictionary* dictionary = reinterpret_cast<NyDbDictionary*>(1);
  // A missing dictionary is not an error when making is not asked for: the status is eOk and the
  // pointer null. A caller has to test the pointer as well as the status.
  EXPECT_EQ(GetParam().accessor(&database, dictionary, NyDb::kForRead, false), Korb::eOk);
  EXPECT_EQ(dictionary, nullptr);
  EXPECT_TRUE(namedEntry().isNull());

  ASSERT_EQ(GetParam().accessor(&database, dictionary, NyDb::kForWrite, true), Korb::eOk);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_TRUE(dictionary->isWriteEnabled());
  EXPECT_EQ(dictionary->objectId(), namedEntry());
  EXPECT_EQ(dictionary->ownerId(), database.namedObjectsDictionaryId());
  // The id outlives the open pointer, which is closed below before the same dictionary is opened
  // again.
  const NyDbObjectId made = dictionary->objectId();
  dictionary->close();

  // Found again, not made twice.
  ASSERT_EQ(GetParam().accessor(&database, dictionary, NyDb::kForRead, true), Korb::eOk);
  EXPECT_EQ(dictionary->objectId(), made);
  EXPECT_FALSE(dictionary->isWriteEnabled());
  dictionary->close();
}

TEST_P(PathDictionaries, AFailedMakingAnswersItsStatusAndAddsNothing) {
  NyDbDictionary* dictionary = nullptr;
  EXPECT_EQ(GetParam().accessor(nullptr, dictionary, NyDb::kForRead, true), Korb::eNoDatabase);
  {
    // The named-object dictionary is open for read elsewhere: it cannot take the new entry.
    NyDbObjectPointer<NyDbDictionary> reader(database.namedObjectsDictionaryId(), NyDb::kForRead);
    EXPECT_EQ(GetParam().accessor(&database, dictionary, NyDb::kForRead, true), Korb::eWasOpenForRead);
    EXPECT_EQ(dictionary, nullptr);
  }
  // Makes the entry step itself fail for this key. The accessor passes on the status of that step,
  // and the check below finds no entry left behind.
  Korb::Testkit::failOperation(std::wstring(L"dictionarySetAt:") + GetParam().key, 1);
  EXPECT_EQ(GetParam().accessor(&database, dictionary, NyDb::kForRead, true), Korb::eInvalidKey);
  EXPECT_TRUE(namedEntry().isNull());
  // Something else under the key.
  {
    NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
    auto* record = new NyDbXrecord();
    NyDbObjectId id;
    named->setAt(GetParam().key, record, id);
    // The named-object dictionary holds the record from here on, so it is closed and not deleted.
    record->close();
  }
  // Making is asked for here too, yet the object already under the key is reported and not
  // replaced.
  EXPECT_EQ(GetParam().accessor(&database, dictionary, NyDb::kForRead, true), Korb::eWrongObjectType);
  EXPECT_EQ(dictionary, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, PathDictionaries,
    testing::Values(DictionaryCase{"motionPaths", nydbGetMotionPathDictionary, NYDB_MOTION_PATH_DICTIONARY},
                    DictionaryCase{"namedPaths", nydbGetNamedPathDictionary, NYDB_NAMED_PATH_DICTIONARY}),
    Korb::Testkit::CaseName{});

TEST(PathDictionaryKeys, MotionPathsGoUnderAnonymousKeys) {
  NyDbDatabase database;
  NyDbDictionary* motions = nullptr;
  ASSERT_EQ(nydbGetMotionPathDictionary(&database, motions, NyDb::kForWrite, true), Korb::eOk);
  // Takes over the dictionary that is already open, to close it when the test ends; motions stays
  // usable until then.
  NyDbObjectPointer<NyDbDictionary> owner(motions);
  for (const wchar_t* key : {L"*MotionPath1", L"*MotionPath2"}) {
    auto* motion = new NyDbMotionPath();
    NyDbObjectId id;
    EXPECT_EQ(motions->setAt(key, motion, id), Korb::eOk) << key;
    motion->close();
  }
  auto* refused = new NyDbMotionPath();
  NyDbObjectId id;
  // A star is accepted at the start of a key, as in the two above, but not in the middle of one.
  EXPECT_EQ(motions->setAt(L"Motion*Path", refused, id), Korb::eInvalidKey);
  // The dictionary did not take this object, so it still belongs to the test and must be deleted,
  // where the accepted ones were closed.
  delete refused;
  EXPECT_EQ(motions->numEntries(), 2);
}

// Settings records: found through the motion-path dictionary's extension dictionary.
class SettingsRecord : public testing::Test {
 protected:
  void SetUp() override { Korb::Scene::registerMotionPathClasses(); }

  // Makes the motion-path dictionary with an extension dictionary holding `entry` under the key.
  NyDbObjectId addSettings(NyDbObject* entry) {
    NyDbDictionary* motions = nullptr;
    nydbGetMotionPathDictionary(&database, motions, NyDb::kForWrite, true);
    motions->createExtensionDictionary();
    NyDbObjectPointer<NyDbDictionary> extension(motions->extensionDictionary(), NyDb::kForWrite);
    motions->close();
    NyDbObjectId id;
    extension->setAt(NYCAM_ANIMATION_SETTINGS_KEY, entry, id);
    entry->close();
    return id;
  }

  // Fills all twelve fields, in the order in which they stand in the record. expectSample is its
  // mirror, so a new field has to be added to both.
  static NyCamAnimationIOHelper sample(const NyDbObjectId& motionPath) {
    NyCamAnimationIOHelper io;
    io.setVersion(1);
    io.setCameraPoint(1);
    io.setTargetPoint(0);
    io.setDisplayPreview(1);
    io.setCornerChecked(0);
    io.setReverseChecked(1);
    io.setVisualStyleItem(4);
    io.setFormatItem(2);
    io.setResolutionItem(3);
    io.setCameraText(L"1.0000,2.5000,-3.0000  (Point1)");
    io.setTargetText(L"Path1");
    io.setMotionPath(motionPath);
    return io;
  }

  static void expectSample(const NyCamAnimationIOHelper& io, const NyDbObjectId& motionPath) {
    EXPECT_EQ(io.version(), 1);
    EXPECT_EQ(io.cameraPoint(), 1);
    EXPECT_EQ(io.targetPoint(), 0);
    EXPECT_EQ(io.displayPreview(), 1);
    EXPECT_EQ(io.cornerChecked(), 0);
    EXPECT_EQ(io.reverseChecked(), 1);
    EXPECT_EQ(io.visualStyleItem(), 4);
    EXPECT_EQ(io.formatItem(), 2);
    EXPECT_EQ(io.resolutionItem(), 3);
    EXPECT_EQ(io.cameraText(), L"1.0000,2.5000,-3.0000  (Point1)");
    EXPECT_EQ(io.targetText(), L"Path1");
    EXPECT_EQ(io.motionPath(), motionPath);
  }

  NyDbDatabase database;
};

// Each call gets one step further: no database, no motion-path dictionary, a dictionary without an
// extension dictionary, and last an extension dictionary without the settings key. All but the
// first answer eKeyNotFound, so a caller cannot tell from the status which step was missing.
TEST_F(SettingsRecord, IsNotFoundWhereAnyStepIsMissing) {
  NyDbObjectId id;
  EXPECT_EQ(NyCamAnimationRecordHelper::getXRecId(nullptr, id), Korb::eNoDatabase);
  EXPECT_EQ(NyCamAnimationRecordHelper::getXRecId(&database, id), Korb::eKeyNotFound);
  NyDbDictionary* motions = nullptr;
  nydbGetMotionPathDictionary(&database, motions, NyDb::kForWrite, true);
  motions->close();
  EXPECT_EQ(NyCamAnimationRecordHelper::getXRecId(&database, id), Korb::eKeyNotFound);
  // Making is not asked for, because the call before has already made the dictionary.
  nydbGetMotionPathDictionary(&database, motions, NyDb::kForWrite, false);
  motions->createExtensionDictionary();
  motions->close();
  EXPECT_EQ(NyCamAnimationRecordHelper::getXRecId(&database, id), Korb::eKeyNotFound);
  EXPECT_TRUE(id.isNull());
}

TEST_F(SettingsRecord, AnotherObjectUnderTheKeyIsNotTheRecord) {
  addSettings(new NyDbDictionary());
  NyDbObjectId id;
  // A wrong object under the key has a status of its own, apart from the one for a missing key.
  EXPECT_EQ(NyCamAnimationRecordHelper::getXRecId(&database, id), Korb::eWrongObjectType);
}

TEST_F(SettingsRecord, KeepsTheValuesInTheirOrderThroughTheDrawingFile) {
  const NyDbObjectId recordId = addSettings(new NyDbXrecord());
  NyDbObjectId motionId;
  {
    NyDbDictionary* motions = nullptr;
    nydbGetMotionPathDictionary(&database, motions, NyDb::kForWrite, false);
    // The motion path goes into the database before the settings are written, so that the record
    // can refer to a real id.
    auto* motion = new NyDbMotionPath();
    motions->setAt(L"*MotionPath1", motion, motionId);
    motion->close();
    motions->close();
  }
  NyDbObjectId found;
  ASSERT_EQ(NyCamAnimationRecordHelper::getXRecId(&database, found), Korb::eOk);
  EXPECT_EQ(found, recordId);
  ASSERT_EQ(sample(motionId).writeToXrecord(recordId), Korb::eOk);
  {
    NyDbObjectPointer<NyDbXrecord> record(recordId, NyDb::kForRead);
    const NyDbResbufItems& items = record->items();
    // The order is part of the format: the version comes first as a 32-bit number, then eight
    // numbers from the camera point to the resolution, so the camera text stands at index 9, the
    // target text at 10 and the motion path's id at 11.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], (NyDbResbufItem{90, std::int32_t{1}}));
    EXPECT_EQ(items[1], (NyDbResbufItem{70, short{1}}));
    EXPECT_EQ(items[9], (NyDbResbufItem{1, std::wstring(L"1.0000,2.5000,-3.0000  (Point1)")}));
    EXPECT_EQ(items[11], (NyDbResbufItem{330, motionId}));
  }
  NyCamAnimationIOHelper read;
  ASSERT_EQ(read.readFromXrecord(recordId), Korb::eOk);
  expectSample(read, motionId);

  Korb::Testkit::TempFolder folder;
  ASSERT_EQ(database.saveAs(folder.hostPath("drawing.json").c_str()), Korb::eOk);
  NyDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(folder.hostPath("drawing.json").c_str()), Korb::eOk);
  ASSERT_EQ(NyCamAnimationRecordHelper::getXRecId(&loaded, found), Korb::eOk);
  NyCamAnimationIOHelper again;
  ASSERT_EQ(again.readFromXrecord(found), Korb::eOk);
  NyDbObjectId loadedMotion;
  // Ids differ between databases but the handle is kept in the file, so the handle gives the id
  // that the loaded record must now hold.
  loaded.getNyDbObjectId(loadedMotion, motionId.handle());
  expectSample(again, loadedMotion);
}

TEST_F(SettingsRecord, ARecordOfAnotherLayoutIsRefusedAndChangesNothing) {
  const NyDbObjectId recordId = addSettings(new NyDbXrecord());
  ASSERT_EQ(sample(NyDbObjectId()).writeToXrecord(recordId), Korb::eOk);
  // Replaces the record's content and then frees the chain, so a caller must not touch the chain
  // after handing it over. The record is closed again when the lambda returns.
  const auto rewrite = [&](resbuf* chain) {
    NyDbObjectPointer<NyDbXrecord> record(recordId, NyDb::kForWrite);
    record->setFromRbChain(chain);
    nyutRelRb(chain);
  };
  NyCamAnimationIOHelper io;
  // A mark in the target object: had a refused read stored its fields before finding the fault,
  // this text would be overwritten.
  io.setCameraText(L"kept");
  // Version 2.
  {
    resbuf* chain = nullptr;
    {
      // The record is closed again at the end of this block, since rewrite has to open it for
      // write.
      NyDbObjectPointer<NyDbXrecord> record(recordId, NyDb::kForRead);
      record->rbChain(&chain);
    }
    // The first link is the version. It alone changes from 1 to 2 and the other eleven items stay
    // valid, so the refusal comes from the version.
    chain->resval.rlong = 2;
    rewrite(chain);
  }
  EXPECT_EQ(io.readFromXrecord(recordId), Korb::eInvalidInput);
  EXPECT_EQ(io.cameraText(), L"kept");
  // Too short.
  rewrite(nyutBuildList(90, std::int32_t{1}, 70, 1, 0));
  // The version is right this time, but two items stand where twelve are expected.
  EXPECT_EQ(io.readFromXrecord(recordId), Korb::eInvalidInput);
  EXPECT_EQ(io.cameraText(), L"kept");
  // Not an xrecord at all, or none.
  EXPECT_EQ(io.readFromXrecord(database.namedObjectsDictionaryId()), Korb::eWrongObjectType);
  EXPECT_EQ(io.readFromXrecord(NyDbObjectId()), Korb::eNullObjectId);
}

TEST_F(SettingsRecord, AFlagBeyondSixteenBitsIsNotWritten) {
  const NyDbObjectId recordId = addSettings(new NyDbXrecord());
  NyCamAnimationIOHelper io;
  // A short ends at 32767. Cut to sixteen bits, 70000 would turn into 70000 - 65536 = 4464, so the
  // write is refused instead.
  io.setCornerChecked(70000);
  EXPECT_EQ(io.writeToXrecord(recordId), Korb::eInvalidInput);
  NyDbObjectPointer<NyDbXrecord> record(recordId, NyDb::kForRead);
  // The fields ahead of the bad one are not stored either: the record is as empty as it was made.
  EXPECT_TRUE(record->items().empty());
}

}  // namespace
