// The scene enabler's render settings and render output settings: their defaults, their copy, their
// write checks and their place in the drawing file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/testkit/temp_folder.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::TempFolder;

// Each value checked against a default in NewObjectsStartWithTheHostsDefaults differs from it
// here, so a field lost in a copy or a file shows up as its default. Width and height differ from
// each other too, which would reveal a swap. A new field belongs here and in expectEveryField.
void fillEveryField(NyDbGlarionRenderSettings& settings) {
  settings.setName(L"Studio");
  settings.setDescription(L"Soft light for the product shots");
  settings.setIsPredefined(true);
  settings.setDisplayIndex(4);
  settings.setLightingModel(2);
  settings.setRenderLevel(12);
  settings.setRenderTime(45);
  settings.setRenderTarget(NyDbGlarionRenderSettings::kRenderByTime);
  settings.setFilterType(3);
  settings.setFilterSize(1.5f, 2.5f);
}

void expectEveryField(const NyDbGlarionRenderSettings& settings) {
  EXPECT_EQ(settings.name(), L"Studio");
  EXPECT_EQ(settings.description(), L"Soft light for the product shots");
  EXPECT_TRUE(settings.isPredefined());
  EXPECT_EQ(settings.displayIndex(), 4);
  EXPECT_EQ(settings.lightingModel(), 2);
  EXPECT_EQ(settings.renderLevel(), 12);
  EXPECT_EQ(settings.renderTime(), 45);
  EXPECT_EQ(settings.renderTarget(), NyDbGlarionRenderSettings::kRenderByTime);
  EXPECT_EQ(settings.filterType(), 3);
  // 1.5 and 2.5 have exact float values, so neither the float member nor the decimal text in the
  // file costs them any precision.
  EXPECT_FLOAT_EQ(settings.filterWidth(), 1.5f);
  EXPECT_FLOAT_EQ(settings.filterHeight(), 2.5f);
}

// Same rule as for the render settings: crop against view, viewport against window, 1920 by 1080
// against 640 by 480, saving on against off, and a file name against an empty one.
void fillEveryField(NyDbRenderGlobal& global) {
  global.setProcedure(NyDbRenderGlobal::kCrop);
  global.setDestination(NyDbRenderGlobal::kViewport);
  global.setDimensions(1920, 1080);
  global.setSaveEnabled(true);
  global.setSaveFileName(L"C:\\Renders\\court.png");
}

void expectEveryField(const NyDbRenderGlobal& global) {
  EXPECT_EQ(global.procedure(), NyDbRenderGlobal::kCrop);
  EXPECT_EQ(global.destination(), NyDbRenderGlobal::kViewport);
  EXPECT_EQ(global.width(), 1920);
  EXPECT_EQ(global.height(), 1080);
  EXPECT_TRUE(global.saveEnabled());
  EXPECT_EQ(global.saveFileName(), L"C:\\Renders\\court.png");
}

// Enters the object under the key of the named-object dictionary and closes it.
NyDbObjectId addNamed(NyDbDatabase& database, const wchar_t* key, NyDbObject* object) {
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
  NyDbObjectId id;
  // This has to be EXPECT: the ASSERT macros return without a value, which does not compile in a
  // function that returns an id.
  EXPECT_EQ(named->setAt(key, object, id), Korb::eOk);
  // The callers hand over a new object and never delete it. Closing it here lets them open it
  // again through the returned id.
  object->close();
  return id;
}

TEST(SceneRenderSettings, NewObjectsStartWithTheHostsDefaults) {
  // Other tests lean on these defaults: a refused setRenderLevel is recognised by the level still
  // being 1, and refused dimensions by 640 by 480. Changing a default means changing those checks
  // too.
  const NyDbGlarionRenderSettings settings;
  EXPECT_EQ(settings.name(), L"");
  EXPECT_FALSE(settings.isPredefined());
  EXPECT_EQ(settings.displayIndex(), 0);
  EXPECT_EQ(settings.lightingModel(), 1);
  EXPECT_EQ(settings.renderLevel(), 1);
  EXPECT_EQ(settings.renderTime(), 1);
  EXPECT_EQ(settings.renderTarget(), NyDbGlarionRenderSettings::kRenderByLevel);
  EXPECT_EQ(settings.filterType(), 2);
  EXPECT_FLOAT_EQ(settings.filterWidth(), 3.0f);
  EXPECT_FLOAT_EQ(settings.filterHeight(), 3.0f);

  const NyDbRenderGlobal global;
  EXPECT_EQ(global.procedure(), NyDbRenderGlobal::kView);
  EXPECT_EQ(global.destination(), NyDbRenderGlobal::kWindow);
  EXPECT_EQ(global.width(), 640);
  EXPECT_EQ(global.height(), 480);
  EXPECT_FALSE(global.saveEnabled());
  EXPECT_EQ(global.saveFileName(), L"");
}

TEST(SceneRenderSettings, CopyTakesEveryFieldIncludingNameAndPredefinedFlag) {
  NyDbGlarionRenderSettings source;
  fillEveryField(source);
  NyDbGlarionRenderSettings copy;
  ASSERT_EQ(copy.copyFrom(&source), Korb::eOk);
  expectEveryField(copy);

  NyDbRenderGlobal global;
  fillEveryField(global);
  NyDbRenderGlobal globalCopy;
  ASSERT_EQ(globalCopy.copyFrom(&global), Korb::eOk);
  expectEveryField(globalCopy);

  // A source of another class is refused before anything is taken over, so the copy still holds
  // all the values it got from the first source.
  EXPECT_EQ(copy.copyFrom(&global), Korb::eNotThatKindOfClass);
  expectEveryField(copy);
}

TEST(SceneRenderSettings, ResidentObjectsChangeOnlyWhenOpenForWrite) {
  NyDbDatabase database;
  const NyDbObjectId id = addNamed(database, L"ACTIVE", new NyDbGlarionRenderSettings());
  NyDbObjectPointer<NyDbGlarionRenderSettings> settings(id, NyDb::kForRead);
  ASSERT_TRUE(settings);
  // The values are valid, so the refusal comes from the open mode alone. Objects outside a
  // database, such as those filled on the stack in the copy test, take the same setters without
  // being opened.
  EXPECT_EQ(settings->setRenderLevel(9), Korb::eNotOpenForWrite);
  EXPECT_EQ(settings->setName(L"x"), Korb::eNotOpenForWrite);
  // This source holds the same defaults as the object in the database, so only the returned status
  // can tell that the copy was refused.
  NyDbGlarionRenderSettings source;
  EXPECT_EQ(settings->copyFrom(&source), Korb::eNotOpenForWrite);
  EXPECT_EQ(settings->renderLevel(), 1);
}

TEST(SceneRenderSettings, RenderGlobalRefusesValuesItCannotRender) {
  NyDbRenderGlobal global;
  // Both sides must be at least 1, and one bad side refuses the pair. The getters below show that
  // neither the 0 nor the -1 was stored, and the last line that 1 by 1 is still accepted.
  EXPECT_EQ(global.setDimensions(0, 480), Korb::eInvalidInput);
  EXPECT_EQ(global.setDimensions(640, -1), Korb::eInvalidInput);
  EXPECT_EQ(global.setDestination(2), Korb::eInvalidInput);
  EXPECT_EQ(global.setProcedure(3), Korb::eInvalidInput);
  EXPECT_EQ(global.setSaveFileName(nullptr), Korb::eInvalidInput);
  EXPECT_EQ(global.width(), 640);
  EXPECT_EQ(global.height(), 480);
  EXPECT_EQ(global.destination(), NyDbRenderGlobal::kWindow);
  EXPECT_EQ(global.setDimensions(1, 1), Korb::eOk);
}

TEST(SceneRenderSettings, SavedAndReadBackWithTheDrawing) {
  TempFolder folder;
  const std::wstring file = folder.hostPath("presets.json");
  {
    // The first database lives only in this block. By the time the file is read it is gone, so
    // what is checked further down can come only from the file.
    NyDbDatabase database;
    auto* settings = new NyDbGlarionRenderSettings();
    fillEveryField(*settings);
    addNamed(database, L"SETTINGS", settings);
    auto* global = new NyDbRenderGlobal();
    fillEveryField(*global);
    addNamed(database, L"GLOBAL", global);
    std::wstring message;
    ASSERT_EQ(database.saveAs(file.c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  }
  const auto json = nlohmann::ordered_json::parse(Korb::Testkit::readTextFile(folder / "presets.json"));
  int classes = 0;
  for (const auto& record : json["objects"]) {
    // Each comparison adds 1 when the class matches. The total of 2 also shows that a new database
    // writes no such objects of its own.
    classes += record["class"] == "NyDbGlarionRenderSettings" || record["class"] == "NyDbRenderGlobal";
  }
  EXPECT_EQ(classes, 2);

  NyDbDatabase reopened(false);
  std::wstring message;
  ASSERT_EQ(reopened.readDwgFile(file.c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  // The ids from the first database mean nothing in the reopened one, so both objects are looked
  // up again by their dictionary keys.
  NyDbObjectPointer<NyDbDictionary> named(reopened.namedObjectsDictionaryId(), NyDb::kForRead);
  NyDbObjectId settingsId;
  NyDbObjectId globalId;
  ASSERT_EQ(named->getAt(L"SETTINGS", settingsId), Korb::eOk);
  ASSERT_EQ(named->getAt(L"GLOBAL", globalId), Korb::eOk);
  NyDbObjectPointer<NyDbGlarionRenderSettings> settings(settingsId, NyDb::kForRead);
  NyDbObjectPointer<NyDbRenderGlobal> global(globalId, NyDb::kForRead);
  ASSERT_TRUE(settings);
  ASSERT_TRUE(global);
  expectEveryField(*settings.object());
  expectEveryField(*global.object());
}

// A file brings in only the sides the render commands take (1 to 4096).
TEST(SceneRenderSettings, AFileWithAnImpossibleImageSizeIsRefusedWithItsKey) {
  TempFolder folder;
  const std::wstring file = folder.hostPath("bad.json");
  {
    NyDbDatabase database;
    addNamed(database, L"GLOBAL", new NyDbRenderGlobal());
    ASSERT_EQ(database.saveAs(file.c_str()), Korb::eOk);
  }
  // The starting point is a file the host wrote itself, and each round changes one field of it.
  // The refusal can then have no other cause than that field.
  const auto saved = nlohmann::ordered_json::parse(Korb::Testkit::readTextFile(folder / "bad.json"));
  struct Case {
    const char* key;
    std::int64_t value;
  };
  // 4097 is one past the greatest side. 4294967297 is 2^32 + 1, which cut down to 32 bits would
  // become a harmless looking 1, so the range has to be checked on the wide value before it is
  // narrowed. That is also why the table holds 64-bit numbers.
  for (const Case c : {Case{"width", -5}, Case{"width", 4097}, Case{"width", 2147483647}, Case{"height", 0},
                       Case{"height", 4294967297}}) {
    // Each round starts from a fresh copy. Otherwise a bad width from an earlier round would still
    // be there and be reported in place of the height.
    auto json = saved;
    for (auto& record : json["objects"]) {
      if (record["class"] == "NyDbRenderGlobal") {
        record["fields"]["NyDbRenderGlobal"][c.key] = c.value;
      }
    }
    Korb::Testkit::writeTextFile(folder / "bad.json", json.dump());
    NyDbDatabase reopened(false);
    std::wstring message;
    EXPECT_EQ(reopened.readDwgFile(file.c_str(), &message), Korb::eInvalidInput) << c.value;
    // The message must name both the key and the class, for example: field "width" of
    // NyDbRenderGlobal.
    EXPECT_NE(
        message.find(Korb::formatText(L"field \"%s\" of NyDbRenderGlobal", Korb::fromUtf8(c.key).c_str())),
        std::wstring::npos)
        << Korb::toUtf8(message);
  }
}

// A filter is kept as float: a size a double holds but a float does not would become infinite.
TEST(SceneRenderSettings, AFilterSizeBeyondAFloatIsRefused) {
  TempFolder folder;
  const std::wstring file = folder.hostPath("bad.json");
  {
    NyDbDatabase database;
    addNamed(database, L"SETTINGS", new NyDbGlarionRenderSettings());
    ASSERT_EQ(database.saveAs(file.c_str()), Korb::eOk);
  }
  auto json = nlohmann::ordered_json::parse(Korb::Testkit::readTextFile(folder / "bad.json"));
  for (auto& record : json["objects"]) {
    if (record["class"] == "NyDbGlarionRenderSettings") {
      // The greatest float is about 3.4e38, while 1e300 is an ordinary double. The JSON parser
      // therefore takes it without complaint and the refusal has to come from reading the field.
      record["fields"]["NyDbGlarionRenderSettings"]["filterWidth"] = 1e300;
    }
  }
  // This overwrites the good file under the same name, so the path given to saveAs above now leads
  // to the damaged one.
  Korb::Testkit::writeTextFile(folder / "bad.json", json.dump());
  NyDbDatabase reopened(false);
  std::wstring message;
  EXPECT_EQ(reopened.readDwgFile(file.c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"field \"filterWidth\" of NyDbGlarionRenderSettings"), std::wstring::npos)
      << Korb::toUtf8(message);
}

}  // namespace
