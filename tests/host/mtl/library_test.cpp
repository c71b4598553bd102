// Material library files and the asset library manager: the sample library registered and read
// back, the files it refuses (missing, foreign, damaged, values of the wrong kind, twice), the lock
// an open library holds, and what the manager answers of its libraries.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>

#include "host/mtl/library_file_lock.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/host_session.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/tools/sample_library.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

using torvelin::platform::assets::GetIAssetLibraryManager;
using torvelin::platform::assets::IAssetLibraryManager;
using torvelin::platform::assets::kMaterialLibraryFileKind;

std::wstring hostPath(const std::filesystem::path& path) {
  return Korb::fromUtf8(path.string());
}

// SQLite creates the file if it does not exist, which is how the tests make databases from
// nothing. A failed ASSERT leaves only this helper, and the calling test carries on.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Keeps both kinds of event in one list, marked "+" or "-", so a single comparison checks the
// paths and their order.
struct Observed : IAssetLibraryManager::IObserver {
  void onLibraryRegistered(const std::wstring& path) override { events.push_back(L"+" + path); }
  void onLibraryUnregistered(const std::wstring& path) override { events.push_back(L"-" + path); }
  std::vector<std::wstring> events;
};

class MtlLibrary : public testing::Test {
 protected:
  // The file is only written here; registering it is left to the tests, some of which need it
  // unregistered at first.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Korb::Examples::writeSampleLibrary(library, error)) << error;
  }
  IAssetLibraryManager& manager() { return *GetIAssetLibraryManager(); }

  Korb::Testkit::HostSession session;
  Korb::Testkit::TempFolder temp;
  // Members are initialised in the order they are declared, so temp has to stand above this one.
  std::filesystem::path library = temp / "Sample.torvlib";
};

TEST_F(MtlLibrary, TheSampleLibraryIsReadBackWithItsAssetsNamesAndTextures) {
  Observed observer;
  // The observer is added before the registration, or the "+" event would be missed.
  manager().addObserver(&observer);
  std::wstring error;
  ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(library, error)) << Korb::toUtf8(error);
  ASSERT_EQ(manager().registeredLibraries().size(), 1u);
  EXPECT_EQ(manager().registeredLibraries()[0].kind, kMaterialLibraryFileKind);
  // Registering the file is enough to make it the system library, and unregistering it below makes
  // this function return null again.
  const auto* system = nydbGetSystemMatLib();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->name(), L"Korb Sample Materials");
  const auto& samples = Korb::Examples::sampleMaterials();
  ASSERT_EQ(system->assets().size(), samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto& asset = *system->assets()[i];
    // Each asset is compared with a freshly built sample at the same index, so the order of the
    // assets is checked along with their content. The size assertion before the loop keeps the
    // index in range.
    EXPECT_TRUE(asset.isEqual(*Korb::Examples::sampleAsset(samples[i]))) << Korb::toUtf8(asset.id());
    EXPECT_EQ(asset.libraryFile(), system->path());
  }
  EXPECT_EQ(system->findAssetByName(L"glas - hellblau", L"deu"), system->findAsset(L"KORB-GLASS-BLUE"));
  // The English name finds the brick even when the language asked for is French.
  EXPECT_EQ(system->findAssetByName(L"Brick - Running Bond", L"fra"), system->findAsset(L"KORB-BRICK-RED"));

  std::wstring texture;
  // The folder in the request does not exist here; the texture is found by its file name in the
  // manager's own texture folder.
  EXPECT_TRUE(manager().resolveTexture(L"C:\\elsewhere\\korb_brick.png", texture));
  EXPECT_TRUE(std::filesystem::is_regular_file(Korb::nativePath(texture)));
  // Texture names match whatever their letter case, as do library file names in resolvePath below.
  EXPECT_TRUE(manager().findTexture(L"KORB_TILES.PNG"));
  EXPECT_FALSE(manager().findTexture(L"korb_marble.png"));
  std::wstring folder;
  ASSERT_TRUE(manager().folder(IAssetLibraryManager::kLibraryFolder, folder));
  EXPECT_EQ(Korb::nativePath(folder), temp.path().string() + "/");
  // This fixture sets no cache folder, so there is none to report.
  EXPECT_FALSE(manager().folder(IAssetLibraryManager::kCacheFolder, folder));
  std::wstring resolved;
  EXPECT_TRUE(manager().resolvePath(L"sample.TORVLIB", resolved));
  EXPECT_EQ(resolved, system->path());
  EXPECT_FALSE(manager().resolvePath(L"Other.torvlib", resolved));

  const auto items = manager().browserItems(L"deu");
  ASSERT_EQ(items.size(), samples.size());
  // The name follows the requested language, while the category stays in English.
  EXPECT_EQ(items[1].name, L"Ziegel - Laeuferverband");
  EXPECT_EQ(items[1].category, L"Masonry");

  EXPECT_FALSE(manager().registerLibrary(kMaterialLibraryFileKind, system->path(), error));
  EXPECT_EQ(error, L"it is registered already");
  // The path is copied, because the library it belongs to is gone after the next call.
  const std::wstring path = system->path();
  EXPECT_TRUE(manager().unregisterLibrary(path));
  EXPECT_EQ(nydbGetSystemMatLib(), nullptr);
  EXPECT_EQ(observer.events, (std::vector<std::wstring>{L"+" + path, L"-" + path}));
  // The observer is a local object, so the manager must let go of it before it is destroyed.
  manager().removeObserver(&observer);
}

TEST_F(MtlLibrary, FilesThatAreNoMaterialLibraryAreReportedAndNotRegistered) {
  Korb::Testkit::writeTextFile(temp / "text.torvlib", "Materials, one a line: brick, oak, glass.");
  runSql(temp / "foreign.torvlib", "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('x');");
  runSql(temp / "other.torvlib",
         "CREATE TABLE library(key TEXT, value TEXT); INSERT INTO library VALUES('format', 'x');");
  // This file and the next two are copies of the good library with one thing changed, so each has
  // a single reason to be refused.
  std::filesystem::copy_file(library, temp / "later.torvlib");
  runSql(temp / "later.torvlib", "UPDATE library SET value = '9' WHERE key = 'version'");
  std::filesystem::copy_file(library, temp / "kinds.torvlib");
  // SQLite takes text in a numeric column when it cannot convert it, so the update succeeds and
  // the wrong kind shows only when the library is read.
  runSql(temp / "kinds.torvlib", "UPDATE appearance SET opacity = 'half' WHERE asset_id = 'KORB-GLASS-BLUE'");
  std::filesystem::copy_file(library, temp / "orphan.torvlib");
  runSql(temp / "orphan.torvlib", "INSERT INTO asset_names VALUES('KORB-NONE', 'eng', 'Nothing')");
  {
    // Keeping the first half leaves the database header in place, so the file still begins like a
    // real library.
    std::vector<std::uint8_t> bytes = Korb::Testkit::readFileBytes(library);
    bytes.resize(bytes.size() / 2);
    std::ofstream(temp / "cut.torvlib", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A reason is searched for within the message, so part of it is enough. For the cut file only
  // "it is" is expected, which leaves the rest of the wording open.
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"missing.torvlib", "there is no such file"},
      {"text.torvlib", "it is not a material library (file is not a database)"},
      {"foreign.torvlib", "it is not a material library (no such table: library)"},
      {"other.torvlib", "it is not a material library"},
      {"later.torvlib", "version 9, which this host does not read"},
      {"kinds.torvlib", "the appearance of \"KORB-GLASS-BLUE\" holds a value that is no number from 0 to 1"},
      {"orphan.torvlib", "names the asset \"KORB-NONE\", which it does not have"},
      {"cut.torvlib", "it is"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later check.
    std::wstring error;
    EXPECT_FALSE(manager().registerLibrary(kMaterialLibraryFileKind, hostPath(temp / c.file), error))
        << c.file;
    EXPECT_NE(Korb::toUtf8(error).find(c.reason), std::string::npos) << c.file << ": " << Korb::toUtf8(error);
  }
  // None of the refused files may leave a partial registration behind.
  EXPECT_TRUE(manager().registeredLibraries().empty());
  EXPECT_EQ(nydbGetSystemMatLib(), nullptr);
  // The good library registers after all the refusals.
  std::wstring error;
  EXPECT_TRUE(manager().registerLibrary(kMaterialLibraryFileKind, hostPath(library), error));
}

// The lock of an open library is the open file description's: another descriptor of the same file
// opened and closed in this process leaves it in place (a classic fcntl lock would go).
TEST_F(MtlLibrary, AnOpenLibraryKeepsItsLockWhenAnotherDescriptorOfTheFileCloses) {
  std::wstring error;
  ASSERT_TRUE(manager().registerLibrary(kMaterialLibraryFileKind, hostPath(library), error));
  const int other = ::open(library.c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ::close(other);
  // An exclusive lock is refused while a shared one is granted, which shows that the open library
  // itself holds a shared lock.
  Korb::Mtl::LibraryFileLock writer;
  std::string lockError;
  EXPECT_FALSE(writer.acquire(library, Korb::Mtl::LibraryFileLock::kExclusive, lockError));
  EXPECT_EQ(lockError, "another program holds the file");
  Korb::Mtl::LibraryFileLock reader;
  EXPECT_TRUE(reader.acquire(library, Korb::Mtl::LibraryFileLock::kShared, lockError)) << lockError;
  // The reader's lock has to go as well as the library's, because either would keep the writer
  // from getting its exclusive lock at the end.
  reader.release();
  manager().unregisterLibrary(hostPath(library));
  EXPECT_TRUE(writer.acquire(library, Korb::Mtl::LibraryFileLock::kExclusive, lockError)) << lockError;
}

}  // namespace
