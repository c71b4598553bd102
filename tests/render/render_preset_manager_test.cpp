// The drawing's render presets: the dictionaries a drawing gets, the preset operations with their
// statuses, the listing order, and drawings whose dictionaries are not as this module left them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/resource_string.h"
#include "host/testkit/failures.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/ed/document.h"
#include "hostapi/scene/render_global.h"
#include "render/render_preset_strings.h"
#include "tests/render/render_preset_test_support.h"

namespace {

using namespace PresetTesting;

using RenderPresets = PresetTest;

// A dictionary entry made by hand, as another program (or an older version) may have left it.
void addEntry(NyDbDatabase* database, const NyDbObjectId& dictionaryId, const wchar_t* key,
              NyDbObject* object) {
  (void)database;
  // The pointer holds the dictionary open for write only until the helper returns, so each entry
  // is finished before the manager is asked to read the dictionary.
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForWrite);
  NyDbObjectId id;
  // ASSERT_EQ leaves the current function with a bare return, so it needs a void helper; it ends
  // only this helper, and the calling test runs on.
  ASSERT_EQ(dictionary->setAt(key, object, id), Korb::eOk);
  // Once stored, the object belongs to the database, so it is closed here and not deleted. Left
  // open, it could stand in the way of the manager opening it by its id.
  object->close();
}

// Puts an empty dictionary under the key in the named objects dictionary. Tests call it before
// their first use of presets(), so that the manager finds a dictionary already in place. The id is
// returned, which rules out ASSERT_EQ here; a refused key is reported and the test goes on.
NyDbObjectId addNamedDictionary(NyDbDatabase* database, const wchar_t* key) {
  NyDbObjectPointer<NyDbDictionary> named(database->namedObjectsDictionaryId(), NyDb::kForWrite);
  auto* dictionary = new NyDbDictionary();
  NyDbObjectId id;
  EXPECT_EQ(named->setAt(key, dictionary, id), Korb::eOk);
  dictionary->close();
  return id;
}

// Returns a raw pointer because the object is meant for a dictionary, which takes it over in
// setAt. The caller has to store it; the preset counts as custom unless setIsPredefined is called
// on it.
NyDbGlarionRenderSettings* newPreset(const wchar_t* name, int level) {
  auto* preset = new NyDbGlarionRenderSettings();
  preset->setName(name);
  preset->setRenderLevel(level);
  return preset;
}

// Walks the dictionary in its own order and compares each entry with the table's common values,
// then reads the active settings, which nobody has chosen yet and which therefore have to be those
// of the default, Medium.
TEST_F(RenderPresets, ANewDrawingGetsTheSixPresetsAndTheDefaultAsActiveSettings) {
  NyDbObjectId dictionaryId;
  ASSERT_EQ(presets().getPresetsDictionary(dictionaryId), Korb::eOk);
  EXPECT_EQ(presetKeys(database()), kPredefinedNames);
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForRead);
  // Rises by one for each entry, so the stored order and the display index have to agree: Low has
  // 0, Medium 1, and so on up to Overnight Quality with 5.
  int expectedIndex = 0;
  for (auto entry = dictionary->newIterator(); !entry->done(); entry->next()) {
    NyDbObjectPointer<NyDbGlarionRenderSettings> stored(entry->objectId(), NyDb::kForRead);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isPredefined());
    EXPECT_EQ(stored->displayIndex(), expectedIndex++);
    EXPECT_EQ(stored->filterType(), 2);
    EXPECT_FLOAT_EQ(stored->filterWidth(), 3.0f);
  }
  const auto settings = active();
  EXPECT_EQ(settings->name(), L"Medium");
  EXPECT_EQ(settings->renderLevel(), 5);
  EXPECT_EQ(settings->lightingModel(), 1);
  EXPECT_EQ(settings->renderTarget(), NyDbGlarionRenderSettings::kRenderByLevel);
  EXPECT_EQ(settings->description(), resourceString(kStrPresetMediumDescription));
}

// Runs one row for each predefined preset. Target 0 means by level and 1 by time, and only the
// value that the target uses is compared: Coffee-Break Quality is checked for time 10, while the 0
// in its level column is never looked at.
TEST_F(RenderPresets, PredefinedValuesFollowTheTable) {
  struct Expected {
    const wchar_t* name;
    int target;
    int level;
    int time;
    int lighting;
    unsigned description;
  };
  for (const Expected& e :
       {Expected{L"Low", 0, 1, 0, 0, 3646}, Expected{L"Medium", 0, 5, 0, 1, 3648},
        Expected{L"High", 0, 10, 0, 2, 3645}, Expected{L"Coffee-Break Quality", 1, 0, 10, 1, 3644},
        Expected{L"Lunch Quality", 1, 0, 60, 2, 3647}, Expected{L"Overnight Quality", 1, 0, 720, 2, 3649}}) {
    const auto settings = preset(e.name);
    EXPECT_EQ(settings->renderTarget(), e.target) << Korb::toUtf8(e.name);
    if (e.target == 0) {
      EXPECT_EQ(settings->renderLevel(), e.level) << Korb::toUtf8(e.name);
    } else {
      EXPECT_EQ(settings->renderTime(), e.time) << Korb::toUtf8(e.name);
    }
    EXPECT_EQ(settings->lightingModel(), e.lighting) << Korb::toUtf8(e.name);
    EXPECT_EQ(settings->description(), resourceString(e.description)) << Korb::toUtf8(e.name);
    // Two empty strings would pass the comparison above, so the text is also required to hold
    // something.
    EXPECT_FALSE(settings->description().empty());
  }
}

// The list begins with a leftover entry to show that listPredefinedPresets replaces what the array
// holds; appending would give seven names.
TEST_F(RenderPresets, PresetNamesAreTheReservedNamesAndTheCommandKeywordTexts) {
  NyStringArray names{L"left over"};
  presets().listPredefinedPresets(names);
  EXPECT_EQ(names, kPredefinedNames);
  // Both tables follow the order of the predefined names, as index i joins them: Low at index 0
  // goes with reserved string 10041 and resource 3527. A new preset needs its number at the same
  // place in each.
  const int reserved[] = {10041, 10042, 10043, 10071, 10072, 10073};
  const unsigned keywordTexts[] = {3527, 3548, 3513, 3458, 3530, 3570};
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], DovraneCRX::getReservedString(reserved[i], true));
    EXPECT_EQ(names[i], resourceString(keywordTexts[i]));
  }
}

// Checks statuses in a table. Names are compared without regard to case, both among custom presets
// (STUDIO against Studio) and against the predefined ones (low against Low).
TEST_F(RenderPresets, OperationsAnswerTheirStatuses) {
  NyDbObjectId id;
  ASSERT_EQ(presets().addCustomPreset(*customPreset(L"Studio"), id), Korb::eOk);
  EXPECT_FALSE(id.isNull());
  struct Case {
    const char* what;
    Korb::ErrorStatus status;
    Korb::ErrorStatus expected;
  };
  NyDbGlarionRenderSettings found;
  // The operations run while this array is being filled, from top to bottom, and the loop below
  // only compares the results. The order therefore matters: Studio has to exist for the duplicate,
  // find and update rows, and the last row removes it.
  const Case cases[] = {
      {"add a known custom name", presets().addCustomPreset(*customPreset(L"STUDIO"), id),
       Korb::eDuplicateKey},
      {"add a predefined name in other case", presets().addCustomPreset(*customPreset(L"low"), id),
       Korb::eDuplicateKey},
      {"add without a name", presets().addCustomPreset(*customPreset(L""), id), Korb::eInvalidInput},
      {"remove a predefined preset", presets().removeCustomPreset(L"HIGH"), Korb::eInvalidInput},
      {"remove an unknown preset", presets().removeCustomPreset(L"Nowhere"), Korb::eKeyNotFound},
      {"update an unknown preset", presets().updateCustomPreset(*customPreset(L"Nowhere"), id),
       Korb::eKeyNotFound},
      {"replace an unknown preset",
       presets().replaceCustomPreset(*customPreset(L"Nowhere"), *customPreset(L"X"), id), Korb::eKeyNotFound},
      {"find an unknown preset", presets().findPresetSettings(found, L"Nowhere"), Korb::eKeyNotFound},
      {"activate an unknown preset", presets().setActivePresetByName(L"Nowhere"), Korb::eKeyNotFound},
      {"find a custom preset in other case", presets().findPresetSettings(found, L"studio"), Korb::eOk},
      {"update a custom preset", presets().updateCustomPreset(*customPreset(L"Studio", 9), id), Korb::eOk},
      {"remove a custom preset", presets().removeCustomPreset(L"studio"), Korb::eOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status, c.expected) << c.what;
  }
  // The id was used by the calls above, so the null check shows that a lookup that fails also
  // clears its result.
  EXPECT_EQ(presets().findPresetId(L"Studio", id), Korb::eKeyNotFound);
  EXPECT_TRUE(id.isNull());
}

// The manager gets no document and the host has no working database, so there is no drawing to
// fall back on. Each operation has to answer with a status, and initPredefinedPresets has to
// return without one.
TEST_F(RenderPresets, WithoutAnyDatabaseEveryOperationAnswers124) {
  RenderPresetManager orphan(nullptr);
  // The working database belongs to the whole host, so it is kept here and put back below. Only
  // EXPECT checks stand in between, because a failed ASSERT would leave the test with the host
  // still lacking its database.
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  nydbHostApplicationServices()->setWorkingDatabase(nullptr);
  orphan.initPredefinedPresets();
  NyDbObjectId id;
  NyStringArray names;
  NyDbObjectIdArray ids;
  NyDbGlarionRenderSettings settings;
  NyDbRenderGlobal global;
  EXPECT_EQ(orphan.getPresetsDictionary(id), Korb::eNoDatabase);
  EXPECT_EQ(orphan.listCustomPresets(names), Korb::eNoDatabase);
  EXPECT_EQ(orphan.listPresetIds(ids), Korb::eNoDatabase);
  EXPECT_EQ(orphan.getActiveSettingsId(id), Korb::eNoDatabase);
  EXPECT_EQ(orphan.addCustomPreset(*customPreset(L"Studio"), id), Korb::eNoDatabase);
  EXPECT_EQ(orphan.getRenderGlobalSettings(global), Korb::eNoDatabase);
  EXPECT_EQ(orphan.setRenderGlobalSettings(global), Korb::eNoDatabase);
  nydbHostApplicationServices()->setWorkingDatabase(working);
  // The predefined presets are there all the same.
  orphan.listPredefinedPresets(names);
  EXPECT_EQ(names, kPredefinedNames);
}

// The dictionary is made to refuse the key Studio, so the preset has to be stored under a
// generated key. Finding, listing and the duplicate check must then go by the preset's own name,
// since no key spells it.
TEST_F(RenderPresets, ARefusedNameIsKeptUnderAGuidKeyAndFoundByName) {
  Korb::Testkit::failOperation(L"dictionarySetAt:Studio", 1);
  NyDbObjectId id;
  ASSERT_EQ(presets().addCustomPreset(*customPreset(L"Studio", 8), id), Korb::eOk);
  std::wstring key;
  NyDbObjectPointer<NyDbDictionary> dictionary(namedObject(database(), kPresetsDictionaryKey),
                                               NyDb::kForRead);
  ASSERT_EQ(dictionary->nameAt(id, key), Korb::eOk);
  // A GUID in braces has 32 hexadecimal digits, 4 hyphens and 2 braces, which makes 38 characters.
  EXPECT_EQ(key.size(), 38u);
  EXPECT_EQ(key.front(), L'{');
  EXPECT_EQ(key.back(), L'}');
  // Closed before the manager is used again, so that the test's own read access does not stand in
  // the way of an open for write.
  dictionary.close();
  EXPECT_EQ(preset(L"Studio")->renderLevel(), 8);
  NyStringArray custom;
  ASSERT_EQ(presets().listCustomPresets(custom), Korb::eOk);
  EXPECT_EQ(custom, NyStringArray{L"Studio"});
  EXPECT_EQ(presets().addCustomPreset(*customPreset(L"Studio"), id), Korb::eDuplicateKey);
}

// Custom names sort by character value, so the capital C comes before a, and a before a2 because
// it is the shorter prefix. The predefined presets follow by display index, whatever their names.
TEST_F(RenderPresets, ListsCustomPresetsByNameThenPredefinedByDisplayIndex) {
  NyDbObjectId id;
  for (const wchar_t* name : {L"b", L"C", L"a", L"a2"}) {
    ASSERT_EQ(presets().addCustomPreset(*customPreset(name), id), Korb::eOk);
  }
  {
    // The stored order of the predefined presets is the drawing's.
    NyDbObjectId lowId;
    presets().findPresetId(L"Low", lowId);
    NyDbObjectPointer<NyDbGlarionRenderSettings> low(lowId, NyDb::kForWrite);
    // Overnight Quality has the highest index, 5, so 9 moves Low from the first to the last of the
    // predefined presets. The pointer closes at the end of the block, before the presets are
    // listed.
    low->setDisplayIndex(9);
  }
  NyDbObjectIdArray ids;
  ASSERT_EQ(presets().listPresetIds(ids), Korb::eOk);
  EXPECT_EQ(presetNames(ids),
            (std::vector<std::wstring>{L"C", L"a", L"a2", L"b", L"Medium", L"High", L"Coffee-Break Quality",
                                       L"Lunch Quality", L"Overnight Quality", L"Low"}));
  NyStringArray custom;
  ASSERT_EQ(presets().listCustomPresets(custom), Korb::eOk);
  EXPECT_EQ(custom, (NyStringArray{L"b", L"C", L"a", L"a2"}));  // the dictionary's own order
}

// The caller keeps its settings object and the drawing gets another. Level and description are
// carried over, but the index 4 set here is not: a custom preset is stored with 0.
TEST_F(RenderPresets, ACustomPresetIsStoredAsACopyWithDisplayIndexZero) {
  auto settings = customPreset(L"Studio", 7);
  settings->setDisplayIndex(4);
  NyDbObjectId id;
  ASSERT_EQ(presets().addCustomPreset(*settings, id), Korb::eOk);
  NyDbObjectPointer<NyDbGlarionRenderSettings> stored(id, NyDb::kForRead);
  EXPECT_EQ(stored->displayIndex(), 0);
  EXPECT_EQ(stored->renderLevel(), 7);
  EXPECT_EQ(stored->description(), L"made by a test");
}

// Removes an inactive preset first, which must leave the active settings alone, and then the
// active one, after which Medium with its level 5 takes over. The keys are then again the six
// predefined names in their old order.
TEST_F(RenderPresets, RemovingTheActivePresetMakesTheDefaultActive) {
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 7), id);
  presets().addCustomPreset(*customPreset(L"Gallery", 2), id);
  ASSERT_EQ(presets().setActivePresetByName(L"Studio"), Korb::eOk);
  ASSERT_EQ(active()->name(), L"Studio");
  ASSERT_EQ(presets().removeCustomPreset(L"Gallery"), Korb::eOk);
  EXPECT_EQ(active()->name(), L"Studio");
  ASSERT_EQ(presets().removeCustomPreset(L"Studio"), Korb::eOk);
  EXPECT_EQ(active()->name(), L"Medium");
  EXPECT_EQ(active()->renderLevel(), 5);
  EXPECT_EQ(presetKeys(database()), kPredefinedNames);
  NyDbObjectId removed;
  EXPECT_EQ(presets().findPresetId(L"Studio", removed), Korb::eKeyNotFound);
}

// The active settings are an object of their own beside the presets dictionary, so an update of
// the active preset has to write both: level 7 becomes 11 in each. The update of Gallery from 2 to
// 3 shows the other side, as the active settings keep 11.
TEST_F(RenderPresets, UpdatingTheActivePresetUpdatesTheActiveSettings) {
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 7), id);
  presets().setActivePresetByName(L"Studio");
  ASSERT_EQ(presets().updateCustomPreset(*customPreset(L"Studio", 11), id), Korb::eOk);
  EXPECT_EQ(preset(L"Studio")->renderLevel(), 11);
  EXPECT_EQ(active()->renderLevel(), 11);
  presets().addCustomPreset(*customPreset(L"Gallery", 2), id);
  ASSERT_EQ(presets().updateCustomPreset(*customPreset(L"Gallery", 3), id), Korb::eOk);
  EXPECT_EQ(active()->name(), L"Studio");
  EXPECT_EQ(active()->renderLevel(), 11);
}

// A rename changes the stored object in place, so its id stays valid, and moves it to a key of the
// new name. If it stayed under Studio, storing a new preset under that key would push the renamed
// one out.
TEST_F(RenderPresets, ARenamedPresetTakesItsNewNameAsKeyAndSurvivesANewPresetOfTheOldName) {
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 7), id);
  presets().setActivePresetByName(L"Studio");
  NyDbObjectId renamedId;
  // The preset to replace is found by its name alone: the first argument has the helper's level 3
  // while the stored one has 7, and they still match.
  ASSERT_EQ(presets().replaceCustomPreset(*customPreset(L"Studio"), *customPreset(L"Gallery", 9), renamedId),
            Korb::eOk);
  EXPECT_EQ(renamedId, id);
  EXPECT_EQ(active()->name(), L"Gallery");
  EXPECT_EQ(active()->renderLevel(), 9);
  NyDbObjectId newId;
  ASSERT_EQ(presets().addCustomPreset(*customPreset(L"Studio", 4), newId), Korb::eOk);
  EXPECT_NE(newId, id);
  EXPECT_EQ(preset(L"Gallery")->renderLevel(), 9);
  EXPECT_EQ(preset(L"Studio")->renderLevel(), 4);
  const auto keys = presetKeys(database());
  EXPECT_EQ(std::count(keys.begin(), keys.end(), L"Gallery"), 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), L"Studio"), 1);
}

// The dictionary does not take the slash in the new name as part of a key, so the entry moves to a
// GUID key while the preset keeps its full name. The old key has to be free afterwards, or the new
// Studio would displace the renamed preset.
TEST_F(RenderPresets, ARenameToANameTheDictionaryRefusesTakesAGuidKey) {
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 7), id);
  ASSERT_EQ(presets().replaceCustomPreset(*customPreset(L"Studio"), *customPreset(L"Hall A/B", 9), id),
            Korb::eOk);
  std::wstring key;
  NyDbObjectPointer<NyDbDictionary> dictionary(namedObject(database(), kPresetsDictionaryKey),
                                               NyDb::kForRead);
  dictionary->nameAt(id, key);
  EXPECT_EQ(key.front(), L'{');
  dictionary.close();
  EXPECT_EQ(preset(L"Hall A/B")->renderLevel(), 9);
  ASSERT_EQ(presets().addCustomPreset(*customPreset(L"Studio", 1), id), Korb::eOk);
  EXPECT_EQ(preset(L"Hall A/B")->renderLevel(), 9);
}

TEST_F(RenderPresets, APresetLeftUnderAnOldKeyIsNotReplacedByANewPresetOfThatName) {
  // An older drawing: the preset now named "Gallery" still sits under the key "Studio".
  NyDbObjectId dictionaryId;
  presets().getPresetsDictionary(dictionaryId);
  // Key and name differ on purpose. No preset is named Studio, so the addition below is no
  // duplicate, yet the key is taken. The test leaves open which key each preset ends up with and
  // asks only that both are found by name.
  addEntry(database(), dictionaryId, L"Studio", newPreset(L"Gallery", 9));
  NyDbObjectId id;
  ASSERT_EQ(presets().addCustomPreset(*customPreset(L"Studio", 4), id), Korb::eOk);
  EXPECT_EQ(preset(L"Gallery")->renderLevel(), 9);
  EXPECT_EQ(preset(L"Studio")->renderLevel(), 4);
}

// Builds the whole drawing by hand before presets() is first called: six predefined presets, a
// custom one, an Xrecord and the active settings. The manager has to work with what it finds.
TEST_F(RenderPresets, AnEntryThatIsNoPresetIsPassedOverAndTheDrawingsPresetsStay) {
  NyDbObjectId dictionaryId = addNamedDictionary(database(), kPresetsDictionaryKey);
  for (std::size_t i = 0; i < kPredefinedNames.size(); ++i) {
    // Level 1 is used for all six; what matters here is that the first preset is present, which
    // keeps the manager from adding the predefined ones itself.
    auto* stored = newPreset(kPredefinedNames[i].c_str(), 1);
    stored->setIsPredefined(true);
    stored->setDisplayIndex(static_cast<int>(i));
    addEntry(database(), dictionaryId, kPredefinedNames[i].c_str(), stored);
  }
  addEntry(database(), dictionaryId, L"Mine", newPreset(L"Mine", 6));
  addEntry(database(), dictionaryId, L"Notes", new NyDbXrecord());
  {
    // The active settings are stored beside the presets dictionary, not in it. The block closes
    // the named objects dictionary before the manager needs it.
    NyDbObjectPointer<NyDbDictionary> named(database()->namedObjectsDictionaryId(), NyDb::kForWrite);
    auto* activeSettings = newPreset(L"Mine", 6);
    NyDbObjectId id;
    named->setAt(kActiveSettingsKey, activeSettings, id);
    activeSettings->close();
  }
  NyDbObjectIdArray ids;
  ASSERT_EQ(presets().listPresetIds(ids), Korb::eOk);
  EXPECT_EQ(presetNames(ids).front(), L"Mine");
  // Six predefined presets and Mine make 7; the Xrecord is no preset and is left out here, though
  // it counts among the 8 keys below.
  EXPECT_EQ(ids.size(), 7u);
  EXPECT_EQ(active()->name(), L"Mine");
  EXPECT_EQ(active()->renderLevel(), 6);
  EXPECT_EQ(presetKeys(database()).size(), 8u);  // the foreign entry is left as it was
  NyStringArray custom;
  presets().listCustomPresets(custom);
  EXPECT_EQ(custom, NyStringArray{L"Mine"});
}

// Low is missing, so the manager adds the six predefined presets to the existing dictionary. Mine
// stays, and as a custom preset it is listed ahead of them.
TEST_F(RenderPresets, ADictionaryWithoutTheFirstPresetGetsThePredefinedOnesAndKeepsItsOwn) {
  NyDbObjectId dictionaryId = addNamedDictionary(database(), kPresetsDictionaryKey);
  addEntry(database(), dictionaryId, L"Mine", newPreset(L"Mine", 6));
  NyDbObjectIdArray ids;
  ASSERT_EQ(presets().listPresetIds(ids), Korb::eOk);
  std::vector<std::wstring> expected{L"Mine"};
  expected.insert(expected.end(), kPredefinedNames.begin(), kPredefinedNames.end());
  EXPECT_EQ(presetNames(ids), expected);
}

// Medium is the default preset, with level 5 in a new drawing. After the stored one is changed to
// 9, a second manager for the same document has to take its default from the drawing.
TEST_F(RenderPresets, APredefinedPresetStoredWithOtherValuesIsUsedAsStored) {
  NyDbObjectId dictionaryId;
  presets().getPresetsDictionary(dictionaryId);
  NyDbObjectId mediumId;
  presets().findPresetId(L"Medium", mediumId);
  {
    NyDbObjectPointer<NyDbGlarionRenderSettings> medium(mediumId, NyDb::kForWrite);
    medium->setRenderLevel(9);
  }
  RenderPresetManager later(document());
  later.initPredefinedPresets();
  EXPECT_EQ(later.defaultSettings().renderLevel(), 9);
  NyDbObjectId id;
  ASSERT_EQ(later.getActiveSettingsId(id), Korb::eOk);
}

TEST_F(RenderPresets, TheRenderGlobalIsMadeWithItsDefaultsAndWrittenBack) {
  NyDbRenderGlobal global;
  // Values unlike the defaults, so that the 640 by 480 below can only come from the call and not
  // from what the object held before.
  global.setDimensions(10, 10);
  ASSERT_EQ(presets().getRenderGlobalSettings(global), Korb::eOk);
  EXPECT_EQ(global.width(), 640);
  EXPECT_EQ(global.height(), 480);
  EXPECT_FALSE(global.saveEnabled());
  EXPECT_FALSE(namedObject(database(), kRenderGlobalKey).isNull());

  global.setDimensions(1280, 720);
  global.setSaveEnabled(true);
  global.setSaveFileName(L"court.png");
  ASSERT_EQ(presets().setRenderGlobalSettings(global), Korb::eOk);
  // Read into a fresh object, so the values compared have been through the drawing.
  NyDbRenderGlobal read;
  ASSERT_EQ(presets().getRenderGlobalSettings(read), Korb::eOk);
  EXPECT_EQ(read.width(), 1280);
  EXPECT_TRUE(read.saveEnabled());
  EXPECT_EQ(read.saveFileName(), L"court.png");
}

// An Xrecord is put under the render global's key before the manager is used. Reading and writing
// both have to answer eWrongObjectType.
TEST_F(RenderPresets, ARenderGlobalEntryOfAnotherClassIsReported) {
  {
    NyDbObjectPointer<NyDbDictionary> named(database()->namedObjectsDictionaryId(), NyDb::kForWrite);
    auto* other = new NyDbXrecord();
    NyDbObjectId id;
    named->setAt(kRenderGlobalKey, other, id);
    other->close();
  }
  NyDbRenderGlobal global;
  EXPECT_EQ(presets().getRenderGlobalSettings(global), Korb::eWrongObjectType);
  EXPECT_EQ(presets().setRenderGlobalSettings(global), Korb::eWrongObjectType);
}

TEST_F(RenderPresets, ARefusedDocumentLockWritesNothing) {
  NyDbObjectId id;
  // Has the dictionaries and the active settings built while locking still works, so the refusals
  // below come from the operations under test.
  presets().getActiveSettingsId(id);
  Korb::Testkit::failOperation(L"lockDocument");
  EXPECT_EQ(presets().addCustomPreset(*customPreset(L"Studio"), id), Korb::eLockViolation);
  EXPECT_EQ(presets().setActivePresetByName(L"High"), Korb::eLockViolation);
  NyDbRenderGlobal global;
  EXPECT_EQ(presets().setRenderGlobalSettings(global), Korb::eLockViolation);
  // The failure was set without a count and holds for all three calls above. It is cleared before
  // the checks, which need a working host again.
  Korb::Testkit::clearFailures();
  EXPECT_EQ(presets().findPresetId(L"Studio", id), Korb::eKeyNotFound);
  EXPECT_EQ(active()->name(), L"Medium");
}

TEST_F(RenderPresets, BuildingTheDictionariesPutsUndoRecordingBack) {
  // The argument says whether to disable, so false turns recording on. Building the dictionaries
  // has to leave it on, and no document lock may remain.
  database()->disableUndoRecording(false);
  NyDbObjectId id;
  presets().getPresetsDictionary(id);
  presets().getActiveSettingsId(id);
  EXPECT_TRUE(database()->undoRecording());
  EXPECT_TRUE(document()->locks().empty());
}

// Sets the host's database globals state whenever the watched object is changed, as the host's own
// bookkeeping of an addition may.
class GlobalsChangingReactor final : public NyDbObjectReactor {
 public:
  // The value 99 only has to differ from the 7 that the test sets, so that a state not put back
  // shows up.
  void objectModified(const NyDbObject*) override { nydbGlobals().state = 99; }
};

// The reactor watches the named objects dictionary, which changes when the presets dictionary or
// the active settings are added to it. Each build therefore has the state overwritten with 99 on
// its way and has to end with the 7 it started with.
TEST_F(RenderPresets, BuildingTheDictionariesPutsTheDatabaseGlobalsBack) {
  GlobalsChangingReactor reactor;
  {
    NyDbObjectPointer<NyDbDictionary> named(database()->namedObjectsDictionaryId(), NyDb::kForRead);
    named->addReactor(&reactor);
  }
  const struct {
    const char* what;
    std::function<Korb::ErrorStatus()> build;
  } cases[] = {{"presets dictionary",
                [&] {
                  NyDbObjectId id;
                  return presets().getPresetsDictionary(id);
                }},
               {"active settings", [&] {
                  NyDbObjectId id;
                  return presets().getActiveSettingsId(id);
                }}};
  for (const auto& c : cases) {
    nydbGlobals().state = 7;
    EXPECT_EQ(c.build(), Korb::eOk) << c.what;
    EXPECT_EQ(nydbGlobals().state, 7) << c.what;
  }
  NyDbObjectPointer<NyDbDictionary> named(database()->namedObjectsDictionaryId(), NyDb::kForRead);
  // The reactor is a local object while the host lives on in the fixture, so it has to be detached
  // before the test returns. The state is global to the host and is put back as well.
  named->removeReactor(&reactor);
  nydbGlobals().state = 0;
}

// Predefined presets the drawing holds already are not numbered again: the added ones count from 0.
TEST_F(RenderPresets, PresetsAddedToADictionaryAreNumberedAmongTheAddedOnly) {
  NyDbObjectId dictionaryId = addNamedDictionary(database(), kPresetsDictionaryKey);
  auto* high = newPreset(L"High", 10);
  high->setIsPredefined(true);
  high->setDisplayIndex(2);
  addEntry(database(), dictionaryId, L"High", high);
  ASSERT_EQ(presets().getPresetsDictionary(dictionaryId), Korb::eOk);
  // High keeps its place and its index 2, and the five missing presets are appended with 0 to 4.
  // Coffee-Break Quality therefore gets 2 as well, where a new drawing gives it 3.
  const std::vector<std::pair<std::wstring, int>> expected{
      {L"High", 2},          {L"Low", 0},
      {L"Medium", 1},        {L"Coffee-Break Quality", 2},
      {L"Lunch Quality", 3}, {L"Overnight Quality", 4}};
  std::vector<std::pair<std::wstring, int>> stored;
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForRead);
  for (auto entry = dictionary->newIterator(); !entry->done(); entry->next()) {
    // Within the loop this variable hides the fixture's preset() method.
    NyDbObjectPointer<NyDbGlarionRenderSettings> preset(entry->objectId(), NyDb::kForRead);
    ASSERT_TRUE(preset);
    stored.emplace_back(preset->name(), preset->displayIndex());
  }
  EXPECT_EQ(stored, expected);
}

// Saves a drawing with a custom active preset and a changed render global, closes it and opens the
// file again. The helpers look up document and context at each call, so the checks after the
// reopening read the new drawing.
TEST_F(RenderPresets, SavedAndReopenedTheDrawingKeepsItsPresetsActiveSettingsAndRenderGlobal) {
  Korb::Testkit::TempFolder folder;
  NyDbObjectId id;
  presets().addCustomPreset(*customPreset(L"Studio", 8), id);
  presets().setActivePresetByName(L"Studio");
  NyDbRenderGlobal global;
  presets().getRenderGlobalSettings(global);
  global.setDimensions(800, 600);
  presets().setRenderGlobalSettings(global);
  std::wstring error;
  const std::wstring path = folder.hostPath("kept.json");
  ASSERT_TRUE(nyDocManagerPtr()->saveDocument(document(), path, error)) << Korb::toUtf8(error);
  nyDocManagerPtr()->closeDocument(document());

  ASSERT_NE(nyDocManagerPtr()->openDocument(path, error), nullptr) << Korb::toUtf8(error);
  NyStringArray custom;
  ASSERT_EQ(presets().listCustomPresets(custom), Korb::eOk);
  EXPECT_EQ(custom, NyStringArray{L"Studio"});
  EXPECT_EQ(active()->name(), L"Studio");
  EXPECT_EQ(active()->renderLevel(), 8);
  NyDbRenderGlobal reread;
  ASSERT_EQ(presets().getRenderGlobalSettings(reread), Korb::eOk);
  EXPECT_EQ(reread.width(), 800);
  // The order counts too: the custom preset was added after the six predefined ones and has to
  // come back from the file in that place.
  std::vector<std::wstring> expectedKeys = kPredefinedNames;
  expectedKeys.push_back(L"Studio");
  EXPECT_EQ(presetKeys(database()), expectedKeys);
}

}  // namespace
