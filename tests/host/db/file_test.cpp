/*
 * Saves drawings as JSON, loads them into fresh databases and checks that content, references and
 * the file's own text survive, and that a refused load or save leaves things as they were. The
 * main path runs from Sample, which fills a database, through saveAs and readDwgFile to a
 * comparison by handle, because object ids belong to one database. Loading needs a database built
 * with false, as one with content is refused. Faulty and unknown input comes from fixture files,
 * while written files go to a temporary folder that DbFile makes for each test. Objects are opened
 * through scoped pointers, and several blocks exist just to close them before the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/case_printer.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/proxy_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

namespace fs = std::filesystem;

std::wstring fixture(const char* name) {
  return Korb::fromUtf8((fs::path(KORB_TEST_FIXTURES) / "db" / name).string());
}

// The ordered kind of JSON keeps keys in file order and takes that order into account when two
// objects are compared. Text that does not parse throws, which fails the test that called.
nlohmann::ordered_json readJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::ordered_json::parse(in);
}

// A file that cannot be opened gives an empty string and no error. Two missing files would
// therefore compare equal, so callers assert that the save succeeded before they compare.
std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of the test's own: one named for the test alone is the same in every run of the suite
// going on beside this one.
class DbFile : public testing::Test {
 protected:
  // Builds the path without touching the disk, so it serves for files still to be written as well.
  std::wstring file(const char* name) const { return Korb::fromUtf8((folder / name).string()); }

  // Must be declared before folder: members are initialised in order of declaration, and folder
  // takes its path from this one.
  Korb::Testkit::TempFolder files;
  const fs::path folder = files.path();
};

// Puts a newly made object under a key and closes it, so the caller must neither use the raw
// pointer afterwards nor delete it. The returned id is the way back to the object. The dictionary
// itself closes when the function returns.
template <typename T>
NyDbObjectId addEntry(const NyDbObjectId& dictionaryId, const wchar_t* key, T* object) {
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForWrite);
  NyDbObjectId id;
  dictionary->setAt(key, object, id);
  object->close();
  return id;
}

// A drawing with an object of every class and every field set away from its default.
struct Sample {
  NyDbDatabase database;
  // Remembered so that a test can find each object's counterpart in a loaded database through its
  // handle. The one called erased names an object that no longer exists once the constructor is
  // done.
  NyDbObjectId brick, record, walls, solid, mesh, sun, background, erased;

  // The order follows the references: the material comes before the layer and the solid that use
  // it, and the background record before the viewport that names it. Inner blocks close what they
  // opened before later steps open it again.
  Sample() {
    auto* material = new NyDbMaterial();
    material->setName(L"Brick");
    material->setDescription(L"Red \u00e9 brick");
    material->setDiffuseColor(NyCmEntityColor(200, 40, 10));
    NyGiMaterialMap bump;
    bump.setSource(NyGiMaterialMap::kFile);
    bump.setSourceFileName(L"brick.png");
    // 0.515 has no exact binary form, and the test compares it with plain equality, so the file
    // must carry enough digits to give back the very same double.
    bump.setBlendFactor(0.515);
    material->setBump(bump);
    brick = addEntry(database.materialDictionaryId(), L"Brick", material);
    {
      NyDbObjectPointer<NyDbMaterial> m(brick, NyDb::kForWrite);
      // Arguments come as pairs of a type and its value, and a single 0 ends the list. The
      // application name under 1001 and the six values after it make seven items, the number
      // expected after loading.
      resbuf* xdata = nyutBuildList(1001, L"KORB", 1070, -1, 1070, 3, 1000, L"Lum", 1071, 5, 1010,
                                    std::array<double, 3>{1, 2, 3}.data(), 1040, 0.25, 0);
      m->setXData(xdata);
      // The caller frees the chain it built. The material has its own copy by now, which is what
      // gets saved.
      nyutRelRb(xdata);
      m->createExtensionDictionary();
    }
    {
      // Read access is enough here: the extension dictionary was created in the block before, and
      // the material is asked just for its id.
      NyDbObjectPointer<NyDbMaterial> m(brick, NyDb::kForRead);
      auto* xrecord = new NyDbXrecord();
      ads_name name;
      // Turns the object id into the form a result buffer takes, for the 340 entry below. That
      // entry is a reference, so after loading it has to name the global material of the loaded
      // database, not of this one.
      nydbGetAdsName(name, database.globalMaterial());
      // Six pairs, so six items come back. The value -70000 lies below -32768 and would be damaged
      // if it passed through 16 bits anywhere on the way.
      resbuf* chain = nyutBuildList(70, 1, 1, L"Camera", 40, 2.5, 10, std::array<double, 3>{4, 5, 6}.data(),
                                    90, -70000, 340, name, 0);
      xrecord->setFromRbChain(chain);
      nyutRelRb(chain);
      record = addEntry(m->extensionDictionary(), L"AnimationDialogSettings", xrecord);
    }
    {
      NyDbObjectPointer<NyDbLayerTable> layers(database.layerTableId(), NyDb::kForWrite);
      auto* layer = new NyDbLayerTableRecord();
      layer->setName(L"Walls");
      // The record stays open after it is added, which is why its flags and material can still be
      // set until close().
      layers->add(walls, layer);
      layer->setIsOff(true);
      layer->setIsFrozen(true);
      layer->setIsLocked(true);
      layer->setMaterialId(brick);
      layer->close();
      NyDbObjectPointer<NyDbRegAppTable> apps(database.regAppTableId(), NyDb::kForWrite);
      auto* app = new NyDbRegAppTableRecord();
      app->setName(L"QEL_RENDER");
      apps->add(app);
      app->close();
    }
    {
      NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
      auto* box = new NyDb3dSolid();
      // The box is centred on the origin, so sizes 2, 3 and 4 put its corners at 1, 1.5 and 2 to
      // either side. The load test relies on this when it expects the last vertex at (-1, 1.5, 2).
      box->createBox(2.0, 3.0, 4.0);
      model->appendNyDbEntity(solid, box);
      box->setLayer(walls);
      box->setMaterial(brick, false);
      // Face 4 gets a different material from the solid as a whole, so a load that dropped the
      // per-face entry or mixed up the two would show.
      box->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 4), database.globalMaterial());
      box->setVisibility(NyDb::kInvisible);
      box->close();
      auto* subd = new NyDbSubDMesh();
      // A single face with four corners: it must come back as one quad and not split into
      // triangles.
      subd->setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
      model->appendNyDbEntity(mesh, subd);
      subd->close();
    }
    background = addEntry(database.namedObjectsDictionaryId(), L"KORB_BACKGROUND", new NyDbXrecord());
    erased = addEntry(database.namedObjectsDictionaryId(), L"Gone", new NyDbXrecord());
    {
      NyDbObjectPointer<NyDbViewportTableRecord> active(database.currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
      active->setTarget({1, 2, 3});
      active->setViewDirection({0, -1, 1});
      active->setLensLength(35.0);
      active->setPerspectiveEnabled(true);
      active->setWidth(40.0);
      active->setHeight(30.0);
      active->setBackground(background);
      auto* sunObject = new NyDbXrecord();
      // Unlike the background, which lives in a dictionary, the sun is owned by the viewport
      // record itself. The load test checks that owner.
      active->setSun(sun, sunObject);
      sunObject->close();
      // An id of an erased object is saved as the null handle.
      NyDbObjectPointer<NyDbXrecord>(erased, NyDb::kForWrite)->erase();
    }
    // This has to come after the erase above, so that the layer names an object already gone at
    // the time of the save.
    NyDbObjectPointer<NyDbLayerTableRecord>(database.layerZero(), NyDb::kForWrite)->setMaterialId(erased);
    database.setInsunits(6);
    database.setLimmax({100.0, 50.0});
    // The three header values are an integer, a real and a text, so each kind of value passes
    // through the file.
    database.setHeaderValue(L"TIMEZONE", -8000);
    database.setHeaderValue(L"LATITUDE", 37.795);
    database.setHeaderValue(L"IBLENVIRONMENT", std::wstring(L"Sunset"));
  }
};

TEST_F(DbFile, EveryClassComesBackWithItsFields) {
  Sample sample;
  std::wstring message;
  ASSERT_EQ(sample.database.saveAs(file("sample.json").c_str(), &message), Korb::eOk)
      << Korb::toUtf8(message);

  NyDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(file("sample.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  // Finds the loaded counterpart of an object. Ids of the two databases cannot be compared
  // directly; the handle is what the file carries and what both have in common.
  auto same = [&](const NyDbObjectId& id) {
    NyDbObjectId found;
    loaded.getNyDbObjectId(found, id.handle());
    return found;
  };
  EXPECT_EQ(loaded.handseed(), sample.database.handseed());
  EXPECT_EQ(loaded.insunits(), 6);
  EXPECT_EQ(loaded.limmax(), NyGePoint2d(100.0, 50.0));
  NyDbHeaderValue value;
  ASSERT_TRUE(loaded.getHeaderValue(L"TIMEZONE", value));
  // std::get throws when the variant holds another kind, so this also proves that an integer did
  // not come back as a real.
  EXPECT_EQ(std::get<int>(value), -8000);
  ASSERT_TRUE(loaded.getHeaderValue(L"IBLENVIRONMENT", value));
  EXPECT_EQ(std::get<std::wstring>(value), L"Sunset");
  EXPECT_EQ(loaded.globalMaterial(), same(sample.database.globalMaterial()));
  EXPECT_EQ(loaded.modelSpaceId(), same(sample.database.modelSpaceId()));

  NyDbObjectPointer<NyDbMaterial> brick(same(sample.brick), NyDb::kForRead);
  // Asserted, not merely expected, because the lines below dereference the pointer and must not
  // run if the object could not be opened.
  ASSERT_EQ(brick.openStatus(), Korb::eOk);
  EXPECT_EQ(brick->name(), L"Brick");
  EXPECT_EQ(brick->description(), L"Red \u00e9 brick");
  EXPECT_EQ(brick->diffuseColor(), NyCmEntityColor(200, 40, 10));
  NyGiMaterialMap bump;
  brick->getBump(bump);
  EXPECT_EQ(bump.sourceFileName(), L"brick.png");
  EXPECT_EQ(bump.blendFactor(), 0.515);
  EXPECT_EQ(brick->ownerId(), loaded.materialDictionaryId());
  resbuf* xdata = brick->xData(L"KORB");
  ASSERT_NE(xdata, nullptr);
  NyDbResbufItems items;
  // Copies the chain into a vector that can be indexed, after which the chain from xData, which
  // the caller has to free, can go at once.
  nydbItemsFromChain(xdata, items);
  nyutRelRb(xdata);
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(std::get<std::wstring>(items[3].value), L"Lum");
  EXPECT_EQ(std::get<std::int32_t>(items[4].value), 5);
  EXPECT_EQ(std::get<NyGePoint3d>(items[5].value), NyGePoint3d(1, 2, 3));

  NyDbObjectPointer<NyDbDictionary> extension(brick->extensionDictionary(), NyDb::kForRead);
  NyDbObjectId recordId;
  ASSERT_EQ(extension->getAt(L"AnimationDialogSettings", recordId), Korb::eOk);
  NyDbObjectPointer<NyDbXrecord> record(recordId, NyDb::kForRead);
  ASSERT_EQ(record->items().size(), 6u);
  EXPECT_EQ(std::get<std::wstring>(record->items()[1].value), L"Camera");
  EXPECT_EQ(std::get<std::int32_t>(record->items()[4].value), -70000);
  EXPECT_EQ(std::get<NyDbObjectId>(record->items()[5].value), loaded.globalMaterial());

  NyDbObjectPointer<NyDbLayerTableRecord> walls(same(sample.walls), NyDb::kForRead);
  EXPECT_EQ(walls->name(), L"Walls");
  EXPECT_TRUE(walls->isOff() && walls->isFrozen() && walls->isLocked());
  EXPECT_EQ(walls->materialId(), brick->objectId());
  NyDbObjectPointer<NyDbLayerTableRecord> zero(loaded.layerZero(), NyDb::kForRead);
  EXPECT_TRUE(zero->materialId().isNull());  // it named an erased object
  NyDbObjectPointer<NyDbRegAppTable> apps(loaded.regAppTableId(), NyDb::kForRead);
  EXPECT_TRUE(apps->has(L"QEL_RENDER"));

  NyDbObjectPointer<NyDb3dSolid> box(same(sample.solid), NyDb::kForRead);
  ASSERT_EQ(box.openStatus(), Korb::eOk);
  EXPECT_EQ(box->layerId(), walls->objectId());
  EXPECT_EQ(box->materialId(), brick->objectId());
  EXPECT_EQ(box->visibility(), NyDb::kInvisible);
  EXPECT_EQ(box->numFaces(), 6);
  NyDbObjectId faceMaterial;
  box->getSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 4), faceMaterial);
  EXPECT_EQ(faceMaterial, loaded.globalMaterial());
  std::vector<NyGePoint3d> vertices;
  box->getVertices(vertices);
  // Exact comparison works since 1, 1.5 and 2 have exact binary forms.
  EXPECT_EQ(vertices.back(), NyGePoint3d(-1.0, 1.5, 2.0));
  NyDbObjectPointer<NyDbSubDMesh> subd(same(sample.mesh), NyDb::kForRead);
  std::vector<std::vector<int>> faces;
  subd->getFaces(faces);
  EXPECT_EQ(faces, (std::vector<std::vector<int>>{{0, 1, 2, 3}}));
  NyDbObjectPointer<NyDbBlockTableRecord> model(loaded.modelSpaceId(), NyDb::kForRead);
  int count = 0;
  // Walks the model space to its end: the solid and the mesh must be there, and nothing besides.
  for (auto it = model->newIterator(); !it->done(); it->step()) ++count;
  EXPECT_EQ(count, 2);

  NyDbObjectPointer<NyDbViewportTableRecord> active(loaded.currentViewportTableRecordId(), NyDb::kForRead);
  EXPECT_EQ(active->target(), NyGePoint3d(1, 2, 3));
  EXPECT_EQ(active->viewDirection(), NyGeVector3d(0, -1, 1));
  EXPECT_EQ(active->lensLength(), 35.0);
  EXPECT_TRUE(active->perspectiveEnabled());
  EXPECT_EQ(active->width(), 40.0);
  EXPECT_EQ(active->height(), 30.0);
  EXPECT_EQ(active->background(), same(sample.background));
  EXPECT_EQ(active->sunId(), same(sample.sun));
  NyDbObjectPointer<NyDbXrecord> sun(active->sunId(), NyDb::kForRead);
  EXPECT_EQ(sun->ownerId(), active->objectId());

  // Erased objects are not saved.
  NyDbObjectId gone;
  EXPECT_EQ(loaded.getNyDbObjectId(gone, sample.erased.handle()), Korb::eKeyNotFound);
  NyDbObjectPointer<NyDbDictionary> named(loaded.namedObjectsDictionaryId(), NyDb::kForRead);
  EXPECT_FALSE(named->has(L"Gone"));

  // Saving what was read gives the same file.
  brick.close();
  ASSERT_EQ(loaded.saveAs(file("again.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  // Compared as text, so the order of records, the key order and the way numbers are written must
  // be stable too, not just the values.
  EXPECT_EQ(readText(folder / "again.json"), readText(folder / "sample.json"));
}

TEST_F(DbFile, AnUnknownClassIsKeptAsAProxyAndWrittenBackUnchanged) {
  NyDbDatabase database(false);
  std::wstring message;
  ASSERT_EQ(database.readDwgFile(fixture("proxy_drawing.json").c_str(), &message), Korb::eOk)
      << Korb::toUtf8(message);
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForRead);
  NyDbObjectId id;
  ASSERT_EQ(named->getAt(L"KORB_FUTURE", id), Korb::eOk);
  // A class this host does not know is opened through the proxy type, which remembers the name
  // found in the file.
  NyDbObjectPointer<NyDbProxyObject> proxy(id, NyDb::kForRead);
  ASSERT_EQ(proxy.openStatus(), Korb::eOk);
  EXPECT_EQ(proxy->originalClassName(), L"NyDbFutureThing");
  EXPECT_EQ(proxy->ownerId(), named->objectId());
  // The seed has to come from the file as well, here 0x10, or 16.
  EXPECT_EQ(database.handseed().value(), 0x10u);
  proxy.close();
  named.close();

  ASSERT_EQ(database.saveAs(file("saved.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  const auto original = readJson(Korb::nativePath(fixture("proxy_drawing.json")));
  const auto saved = readJson(folder / "saved.json");
  ASSERT_EQ(saved["objects"].size(), 2u);
  // Position 1 is the proxy's record. Both sides are parsed first, so spacing does not matter, but
  // a lost field, a changed value or a different key order would.
  EXPECT_EQ(saved["objects"][1], original["objects"][1]);
}

// One row for a file that must fail to load; message is a fragment to be found after the file
// name.
struct LoadError {
  const char* file;
  Korb::ErrorStatus status;
  const char* message;
};

void PrintTo(const LoadError& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.file, c.status);
}

// DbFile already derives from testing::Test, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base and make the fixture ambiguous.
class DbFileErrors : public DbFile, public testing::WithParamInterface<LoadError> {};

TEST_P(DbFileErrors, GiveAClearMessageAndLoadNothing) {
  NyDbDatabase database(false);
  const std::wstring name = fixture(GetParam().file);
  std::wstring message;
  EXPECT_EQ(database.readDwgFile(name.c_str(), &message), GetParam().status);
  EXPECT_EQ(message.rfind(name + L": ", 0), 0u) << Korb::toUtf8(message);
  EXPECT_NE(Korb::toUtf8(message).find(GetParam().message), std::string::npos) << Korb::toUtf8(message);
  // A null dictionary id and a seed of 1 are the marks of a database that was not filled. Together
  // with the missing handle 1 they show that a load stopped halfway leaves no part behind.
  EXPECT_TRUE(database.namedObjectsDictionaryId().isNull());
  EXPECT_EQ(database.handseed().value(), 1u);
  NyDbObjectId id;
  EXPECT_EQ(database.getNyDbObjectId(id, NyDbHandle(1)), Korb::eKeyNotFound);
  // The database takes a good drawing afterwards.
  EXPECT_EQ(database.readDwgFile(fixture("proxy_drawing.json").c_str(), &message), Korb::eOk);
}

// The status tells the kinds of failure apart: eLoadFailed when there is no file to read,
// eInvalidObjectId when a record names a handle the drawing lacks, and eInvalidInput when the
// content itself is wrong.
INSTANTIATE_TEST_SUITE_P(
    Files, DbFileErrors,
    testing::Values(LoadError{"missing.json", Korb::eLoadFailed, "no such file"},
                    LoadError{"not_json.json", Korb::eInvalidInput, "not valid JSON"},
                    LoadError{"not_a_drawing.json", Korb::eInvalidInput, "not a drawing"},
                    LoadError{"dangling_owner.json", Korb::eInvalidObjectId,
                              "object 2 (NyDbXrecord): its owner 99 is not in the drawing"},
                    LoadError{
                        "dangling_reference.json", Korb::eInvalidObjectId,
                        "object 1 (NyDbDictionary): field \"entries\" of NyDbDictionary: names handle 7"},
                    LoadError{"wrong_field_kind.json", Korb::eInvalidInput,
                              "field \"name\" of NyDbMaterial: a text was expected"},
                    LoadError{"wrong_table_class.json", Korb::eInvalidInput, "table \"layers\" names 1"}),
    Korb::Testkit::CaseNameOfField<&LoadError::file>{});

TEST_F(DbFile, ReadingIntoADatabaseWithContentIsRefused) {
  NyDbDatabase database;
  const NyDbObjectId global = database.globalMaterial();
  std::wstring message;
  EXPECT_EQ(database.readDwgFile(fixture("proxy_drawing.json").c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"not empty"), std::wstring::npos);
  // The refusal must not cost the database what it had: the material from before the call is still
  // reachable.
  EXPECT_TRUE(global.isValid());
}

TEST_F(DbFile, AFailedSaveLeavesTheOldFileAsItWas) {
  NyDbDatabase database;
  std::wstring message;
  ASSERT_EQ(database.saveAs(file("drawing.json").c_str(), &message), Korb::eOk);
  const std::string before = readText(folder / "drawing.json");
  {
    NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
    // 0xD800 is one half of a surrogate pair. The setter accepts it alone, so the fault first
    // shows when the save has to turn the text into UTF-8, with a good file already in place.
    global->setDescription(std::wstring(1, static_cast<wchar_t>(0xD800)).c_str());  // no UTF-8 form
  }
  EXPECT_EQ(database.saveAs(file("drawing.json").c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"cannot be written"), std::wstring::npos) << Korb::toUtf8(message);
  EXPECT_EQ(readText(folder / "drawing.json"), before);
  EXPECT_FALSE(fs::exists(folder / "drawing.json.saving"));

  EXPECT_EQ(database.saveAs(file("no/such/folder/drawing.json").c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"cannot be written"), std::wstring::npos) << Korb::toUtf8(message);
}

// The save's temporary file is nobody's name: a file called like one is not touched, a link to the
// drawing stays a link, and nothing but the drawing is left in the folder.
TEST_F(DbFile, SavingTouchesNoOtherFileAndKeepsALinkToTheDrawing) {
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the save begins.
  std::ofstream(folder / "drawing.json.saving") << "someone else's";
  fs::create_directory(folder / "kept");
  // The target is relative to the folder of the link and does not exist yet. The first save thus
  // meets a dangling link and has to create the file behind it; the second finds that file there
  // and has to replace it. Swapping a new file in under the link's own name would destroy the
  // link.
  fs::create_symlink("kept/real.json", folder / "drawing.json");
  NyDbDatabase database;
  std::wstring message;
  ASSERT_EQ(database.saveAs(file("drawing.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  EXPECT_EQ(readText(folder / "drawing.json.saving"), "someone else's");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "drawing.json")));
  ASSERT_EQ(database.saveAs(file("drawing.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "drawing.json")));
  NyDbDatabase reread(false);
  // Reading through the real path proves that the drawing landed behind the link.
  EXPECT_EQ(reread.readDwgFile(file("kept/real.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder).string());
  }
  // Directory iteration has no defined order, so the names are sorted before the comparison. A
  // forgotten temporary file would appear as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"drawing.json", "drawing.json.saving", "kept", "kept/real.json"}));
}

}  // namespace

namespace {

// Chains of LISP values (nil, T, list brackets beside texts, reals and points) survive an xrecord,
// a save and a load unchanged.
TEST_F(DbFile, AnXrecordKeepsResultTypesThroughTheFile) {
  NyDbDatabase database;
  const double point[3] = {1, 2, 3};
  // RTLB, RTLE, RTNIL, RTT and RTDOTE take no value, so the next argument is already the next
  // type. A value put after one of them would shift the rest of the list. Counted that way there
  // are nine entries before the closing 0.
  resbuf* chain = nyutBuildList(RTSTR, L"KEY", RTREAL, 2.5, RTLB, RTSHORT, 7, RT3DPOINT, point, RTLE, RTNIL,
                                RTT, RTDOTE, 0);
  ASSERT_NE(chain, nullptr);
  auto* record = new NyDbXrecord();
  ASSERT_EQ(record->setFromRbChain(chain), Korb::eOk);
  nyutRelRb(chain);
  addEntry(database.namedObjectsDictionaryId(), L"VALUES", record);
  std::wstring message;
  ASSERT_EQ(database.saveAs(file("values.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);

  NyDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(file("values.json").c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  NyDbObjectPointer<NyDbDictionary> named(loaded.namedObjectsDictionaryId(), NyDb::kForRead);
  NyDbObjectId id;
  ASSERT_EQ(named->getAt(L"VALUES", id), Korb::eOk);
  NyDbObjectPointer<NyDbXrecord> read(id, NyDb::kForRead);
  resbuf* back = nullptr;
  ASSERT_EQ(read->rbChain(&back), Korb::eOk);
  std::vector<int> types;
  for (const resbuf* rb = back; rb != nullptr; rb = rb->rbnext) types.push_back(rb->restype);
  EXPECT_EQ(types, (std::vector<int>{RTSTR, RTREAL, RTLB, RTSHORT, RT3DPOINT, RTLE, RTNIL, RTT, RTDOTE}));
  // The check above lets the test go on after a mismatch; this one stops it before the pointers
  // below are followed past the end of a short chain.
  ASSERT_EQ(types.size(), 9u);
  EXPECT_STREQ(back->resval.rstring, L"KEY");
  // Four steps from the head lead to the fifth entry, the point, whose third coordinate is 3.
  EXPECT_EQ(back->rbnext->rbnext->rbnext->rbnext->resval.rpoint[2], 3.0);
  // The chain from rbChain belongs to the caller and has to be released here.
  nyutRelRb(back);
}

}  // namespace
