// A material library the manager makes at a path: assets made from a definition under a new id,
// found by id or definition id, changed through their editable form and a greater number, stored
// and read back with SQLite alone; the copy of properties; the locale's three-letter name.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/win/text.h"

namespace {

using torvelin::platform::assets::AssetDefinition;
using torvelin::platform::assets::AssetLibrary;
using torvelin::platform::assets::GetIAssetLibraryManager;
using torvelin::platform::assets::IAssetInstance;

// Rows of a query as "a|b|c" lines, read with SQLite itself.
std::vector<std::string> rows(const std::filesystem::path& file, const char* sql) {
  // The file is opened read-only, so a query can neither create nor alter it. If the open or the
  // prepare fails the result is an empty list, which then fails the caller's comparison with the
  // expected rows.
  sqlite3* db = nullptr;
  std::vector<std::string> lines;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return lines;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  // A failed prepare leaves the statement null, so the loop is skipped.
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    std::string line;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const auto* text = sqlite3_column_text(statement, i);
      // SQLite converts numbers to text here, so a definition row reads "{A}|{A}|4". A NULL column
      // comes back as a null pointer and is written as nothing, which makes it look the same as
      // empty text.
      line += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    lines.push_back(line);
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // an unfinalized one; sqlite3_finalize accepts null.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return lines;
}

class GeneratedLibrary : public testing::Test {
 protected:
  // A failure planted by one test would otherwise carry over into the next one.
  void TearDown() override { Korb::Testkit::clearFailures(); }
  std::wstring hostPath(const std::filesystem::path& path) { return Korb::fromUtf8(path.string()); }

  Korb::Testkit::HostSession session;
  Korb::Testkit::TempFolder temp;
};

TEST_F(GeneratedLibrary, AnAssetMadeFromADefinitionIsChangedStoredAndReadBack) {
  auto& manager = *GetIAssetLibraryManager();
  // The test does not make the Support folder itself. The file name without its extension,
  // "Converted 1", is what the library is expected to be called.
  const auto file = temp / "Support" / "Converted 1.torvlib";
  std::wstring error;
  AssetLibrary* library = manager.createLibrary(hostPath(file), error);
  ASSERT_NE(library, nullptr) << Korb::toUtf8(error);
  EXPECT_TRUE(library->isWritable());
  EXPECT_EQ(library->name(), L"Converted 1");
  EXPECT_EQ(manager.library(hostPath(file)), library);  // registered, so the browser and drawings reach it

  IAssetInstance* made =
      library->createAssetFromDefinition(AssetDefinition{L"KorbGenericMaterial", 3}, L"{A}");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(library->findAsset(L"{A}"), made);
  EXPECT_EQ(library->findAssetByDefinitionId(L"{A}"), made);
  EXPECT_EQ(made->definition()->number, 3);
  // The id is taken already, and a different definition number does not make the request
  // acceptable.
  EXPECT_EQ(library->createAssetFromDefinition(AssetDefinition{L"KorbGenericMaterial", 1}, L"{A}"), nullptr);

  // A change takes three steps: get an editable, alter it, and give it back with a number greater
  // than the current one. Here the current number is 3, so 3 is refused and 4 is accepted.
  auto editable = library->getEditable(made);
  ASSERT_NE(editable, nullptr);
  editable->setName(L"Brick");
  editable->addIndexedName(L"Masonry", L"enu");
  EXPECT_EQ(made->name(), L"");  // the library's own changes only when given the editable back
  EXPECT_FALSE(library->setAsset(*editable, 3));  // a number not above the definition's own
  ASSERT_TRUE(library->setAsset(*editable, 4));
  // The asset is looked up again instead of going on with the earlier pointer, so the test does
  // not depend on whether setAsset alters the object or replaces it.
  IAssetInstance* kept = library->findAssetByDefinitionId(L"{A}");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->name(), L"Brick");
  EXPECT_EQ(kept->definition()->number, 4);
  ASSERT_TRUE(manager.storeLibrary(library, error)) << Korb::toUtf8(error);

  // These queries bypass the manager, so they check what is in the file and not what the library
  // still has in memory.
  EXPECT_EQ(rows(file, "SELECT value FROM library WHERE key = 'name'"),
            std::vector<std::string>{"Converted 1"});
  // setName was given no language, and the name is stored under "eng"; the indexed name below
  // keeps the "enu" it was added with, in a table of its own.
  EXPECT_EQ(rows(file, "SELECT asset_id, language, name FROM asset_names"),
            std::vector<std::string>{"{A}|eng|Brick"});
  EXPECT_EQ(rows(file, "SELECT asset_id, definition_id, number FROM definitions"),
            std::vector<std::string>{"{A}|{A}|4"});
  EXPECT_EQ(rows(file, "SELECT asset_id, position, locale, name FROM indexed_names"),
            std::vector<std::string>{"{A}|0|enu|Masonry"});

  // Read back by the manager as any library file.
  manager.unregisterLibrary(hostPath(file));
  // The library has to be unregistered first, since a path that is registered already is refused.
  // From here on it is looked up afresh, and the pointers from before are not used again.
  ASSERT_TRUE(
      manager.registerLibrary(torvelin::platform::assets::kMaterialLibraryFileKind, hostPath(file), error))
      << Korb::toUtf8(error);
  const IAssetInstance* read = manager.library(hostPath(file))->findAssetByDefinitionId(L"{A}");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->indexedName(0, L"enu"), L"Masonry");
  EXPECT_EQ(read->definition()->number, 4);
  // Only the library made by createLibrary could be written; the same file, once registered from
  // disk, is read-only.
  EXPECT_FALSE(manager.library(hostPath(file))->isWritable());
}

TEST_F(GeneratedLibrary, WhatALibraryRefuses) {
  auto& manager = *GetIAssetLibraryManager();
  std::wstring error;
  Korb::Testkit::writeTextFile(temp / "taken.torvlib", "x");
  EXPECT_EQ(manager.createLibrary(hostPath(temp / "taken.torvlib"), error), nullptr);
  // The refusal must also leave the existing file's content as it was.
  EXPECT_EQ(Korb::Testkit::readTextFile(temp / "taken.torvlib"), "x");
  // A "Support" that is a file, not a folder, cannot hold a library.
  Korb::Testkit::writeTextFile(temp / "Support", "not a folder");
  EXPECT_EQ(manager.createLibrary(hostPath(temp / "Support" / "L 1.torvlib"), error), nullptr);
  EXPECT_FALSE(error.empty());

  AssetLibrary* library = manager.createLibrary(hostPath(temp / "ok.torvlib"), error);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->createAssetFromDefinition(AssetDefinition{L"D", 1}, L""), nullptr);
  // The id "{B}" is new, so the null below comes from the planted failure and not from a clash.
  Korb::Testkit::failOperation(L"createAssetFromDefinition", 1);
  EXPECT_EQ(library->createAssetFromDefinition(AssetDefinition{L"D", 1}, L"{B}"), nullptr);
  // This asset was never made by the library, so it gets no editable. Giving it an id and a high
  // number does not help either, because the library holds no "{C}" to replace.
  IAssetInstance stranger;
  EXPECT_EQ(library->getEditable(&stranger), nullptr);
  stranger.setId(L"{C}");
  EXPECT_FALSE(library->setAsset(stranger, 9));

  // A library read from a file takes no changes.
  manager.unregisterLibrary(hostPath(temp / "ok.torvlib"));
  // No storeLibrary call came before this, so createLibrary must already have left a file that can
  // be registered.
  ASSERT_TRUE(manager.registerLibrary(torvelin::platform::assets::kMaterialLibraryFileKind,
                                      hostPath(temp / "ok.torvlib"), error));
  AssetLibrary* read = manager.library(hostPath(temp / "ok.torvlib"));
  EXPECT_EQ(read->createAssetFromDefinition(AssetDefinition{L"D", 1}, L"{D}"), nullptr);
  // Storing is refused as well, not just adding assets.
  EXPECT_FALSE(manager.storeLibrary(read, error));
}

TEST_F(GeneratedLibrary, CopyPropertiesKeepsTheDestinationsIdentity) {
  // The two assets start with different ids and names, and only the destination has an indexed
  // name. That makes it visible which side each value comes from after the copy.
  IAssetInstance source;
  source.setId(L"SRC");
  source.setName(L"Source");
  source.setCategory(L"Masonry");
  source.setDescription(L"Red brick");
  auto look = source.appearance();
  look.diffuse[0] = 0.7;
  // With a texture set as well as a colour, the comparison of appearances below covers both.
  look.diffuseTexture = {L"brick.png", 32, 16};
  source.setAppearance(look);
  IAssetInstance destination;
  destination.setId(L"DST");
  destination.setName(L"Destination");
  destination.addIndexedName(L"Walls", L"enu");
  ASSERT_TRUE(Torvelin::MaterialUI::MaterialUIManager::CopyProperties(&destination, &source));
  EXPECT_EQ(destination.appearance(), source.appearance());
  EXPECT_EQ(destination.category(), L"Masonry");
  EXPECT_EQ(destination.description(), L"Red brick");
  EXPECT_EQ(destination.id(), L"DST");
  EXPECT_EQ(destination.name(), L"Destination");
  // The source has no indexed names, so a count of 1 shows that the destination's own was kept and
  // not replaced by the source's empty set.
  EXPECT_EQ(destination.indexedNameCount(), 1);
  // A null destination is answered with false.
  EXPECT_FALSE(Torvelin::MaterialUI::MaterialUIManager::CopyProperties(nullptr, &source));
}

TEST_F(GeneratedLibrary, TheLocalesThreeLetterName) {
  ASSERT_TRUE(Torvelin::UICore::CoreUIManager::Initialize(nullptr));
  auto* core = Torvelin::UICore::CoreUIManager::Instance();
  // The region matters, as en-US and en-GB give different names. Letter case does not, as "EN-us"
  // gives "enu", and an unknown locale falls back to "enu" too.
  const struct {
    const wchar_t* locale;
    const wchar_t* name;
  } cases[] = {
      {L"en-US", L"enu"}, {L"en-GB", L"eng"}, {L"de-DE", L"deu"}, {L"EN-us", L"enu"}, {L"xx-YY", L"enu"}};
  for (const auto& c : cases) {
    core->SetCurrentLocale(c.locale);
    EXPECT_EQ(core->GetCurrentLocaleThreeLetterISOLanguageName(), c.name) << Korb::toUtf8(c.locale);
  }
  // The loop ends on "xx-YY". The core object is reached through a static accessor, so the locale
  // is put back for whatever runs after this test.
  core->SetCurrentLocale(L"en-US");
}

TEST_F(GeneratedLibrary, AConvertedAssetsChannelRecordIsStoredAndReadBack) {
  auto& manager = *GetIAssetLibraryManager();
  const auto file = temp / "Converted.torvlib";
  std::wstring error;
  AssetLibrary* library = manager.createLibrary(hostPath(file), error);
  ASSERT_NE(library, nullptr) << Korb::toUtf8(error);
  IAssetInstance* made =
      library->createAssetFromDefinition(AssetDefinition{L"KorbGenericMaterial", 1}, L"{R}");
  ASSERT_NE(made, nullptr);
  // The record goes in through an editable, and the number 2 passes because the definition was
  // made with 1.
  auto editable = library->getEditable(made);
  auto look = editable->appearance();
  look.channels = nlohmann::ordered_json::parse(
      R"({"diffuse":{"colour":{"method":1,"factor":1.0,"rgb":[10,20,30]},"map":{"source":2,"texture":{"kind":"wood"}}}})");
  editable->setAppearance(look);
  ASSERT_TRUE(library->setAsset(*editable, 2));
  ASSERT_TRUE(manager.storeLibrary(library, error)) << Korb::toUtf8(error);

  manager.unregisterLibrary(hostPath(file));
  ASSERT_TRUE(
      manager.registerLibrary(torvelin::platform::assets::kMaterialLibraryFileKind, hostPath(file), error))
      << Korb::toUtf8(error);
  const IAssetInstance* read = manager.library(hostPath(file))->findAsset(L"{R}");
  ASSERT_NE(read, nullptr);
  // An ordered_json object keeps its keys in the order they were parsed, so this comparison
  // demands the same order as well as the same values.
  EXPECT_EQ(read->appearance().channels, look.channels);

  // A record that is no record refuses the file, as any value it cannot read.
  manager.unregisterLibrary(hostPath(file));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Only the stored text is spoiled, and the rest of the file stays valid. If the statement
  // changed nothing, the file would register and the check below would fail.
  sqlite3_exec(db, "UPDATE channel_records SET record = 'not json'", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(
      manager.registerLibrary(torvelin::platform::assets::kMaterialLibraryFileKind, hostPath(file), error));
  // The message must name the channel record, so a refusal for some other reason does not pass.
  EXPECT_NE(error.find(L"channel record"), std::wstring::npos) << Korb::toUtf8(error);
}

}  // namespace
