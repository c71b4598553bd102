// The host's library loader: bare names from the module folder only, counted loads, exports by name,
// and the named failures tests steer.
#include "hostapi/win/library_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/testkit/failures.h"
#include "host/win/host_folders.h"
#include "hostapi/win/process.h"

namespace {

// Loads one real library by name, looks up an export in it and frees it again, checking the answer
// and often the last error. The passing cases need that library to lie in the module folder. The
// tests that load it release it as often as they loaded it, since a load left over would upset the
// counts a later test relies on. The last error is set to 0 before a call whose error code is
// checked, so that an old code cannot pass for a new one.
constexpr const wchar_t* kLibrary = L"NyAnimationVideo.dll";

class LibraryLoader : public testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so a failure still pending cannot reach the next
  // test.
  void TearDown() override { Korb::Testkit::clearFailures(); }
};

TEST_F(LibraryLoader, LoadsByBareNameWithoutRegardToCase) {
  HMODULE library = LoadLibraryW(L"nyanimationvideo.DLL");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(GetProcAddress(library, "InitializeCVideoGenerator"), nullptr);
  // The same library answers the same handle.
  HMODULE again = LoadLibrary(kLibrary);
  EXPECT_EQ(again, library);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_TRUE(FreeLibrary(library));
  // Two loads were matched by two frees, so a third finds nothing to release.
  EXPECT_FALSE(FreeLibrary(library));
}

// Loads are counted: the library stays usable until the last FreeLibrary.
TEST_F(LibraryLoader, StaysLoadedUntilTheLastFree) {
  HMODULE first = LoadLibraryW(kLibrary);
  HMODULE second = LoadLibraryW(kLibrary);
  ASSERT_NE(first, nullptr);
  // The count goes from 2 to 1 here, and the export must still resolve through the other handle.
  ASSERT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(second, "InitializeCVideoGenerator"), nullptr);
  ASSERT_TRUE(FreeLibrary(second));
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(second, "InitializeCVideoGenerator"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
}

TEST_F(LibraryLoader, NamesWithFoldersOrDrivesAreRefused) {
  const std::wstring inFolder = (Korb::moduleFolder() / kLibrary).wstring();
  // The first name leads to the very file the other tests load, so it is refused for its form and
  // not because the file is missing.
  for (const std::wstring& name :
       {inFolder, std::wstring(L"./NyAnimationVideo.dll"), std::wstring(L"..\\bin\\NyAnimationVideo.dll"),
        std::wstring(L"C:NyAnimationVideo.dll"), std::wstring(L""), std::wstring(L".."),
        std::wstring(L".")}) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(name.c_str()), nullptr) << std::filesystem::path(name);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  }
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST_F(LibraryLoader, LibraryOutsideTheModuleFolderIsNotFound) {
  const std::filesystem::path modules = Korb::moduleFolder();
  // This setting outlasts the test, so it is put back below; only EXPECTs stand between, and a
  // failed one does not skip that.
  Korb::setModuleFolder(std::filesystem::temp_directory_path());
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(kLibrary), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  Korb::setModuleFolder(modules);
  EXPECT_EQ(LoadLibraryW(L"NoSuchLibrary.dll"), nullptr);
}

TEST_F(LibraryLoader, MissingExportAnswersNull) {
  HMODULE library = LoadLibraryW(kLibrary);
  ASSERT_NE(library, nullptr);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(library, "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(library, nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "InitializeCVideoGenerator"), nullptr);
  FreeLibrary(library);
}

// Tests make the library or its export go missing by name.
TEST_F(LibraryLoader, NamedFailuresMakeLibraryOrExportMissing) {
  // The count of 1 spends itself on the next load, so the second one succeeds.
  Korb::Testkit::failOperation(L"LoadLibrary:NyAnimationVideo.dll", 1);
  EXPECT_EQ(LoadLibraryW(kLibrary), nullptr);
  HMODULE library = LoadLibraryW(kLibrary);
  ASSERT_NE(library, nullptr);
  Korb::Testkit::failOperation(L"GetProcAddress:InitializeCVideoGenerator");
  EXPECT_EQ(GetProcAddress(library, "InitializeCVideoGenerator"), nullptr);
  Korb::Testkit::clearFailures();
  EXPECT_NE(GetProcAddress(library, "InitializeCVideoGenerator"), nullptr);
  FreeLibrary(library);
}

}  // namespace
