// The module core's small classes, tested inside the test program against the stand-in host.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "core/doc_lock.h"
#include "core/dovrane.h"
#include "core/host_helpers.h"
#include "core/oxm_module_loader.h"
#include "core/ref_edit_reactor.h"
#include "core/resource_handle_switch.h"
#include "core/resource_library.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/win/host_folders.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/clipboard.h"
#include "hostapi/mfc/module_state.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/status.h"
#include "hostapi/win/process.h"
#include "materials/material_clipboard_record.h"

namespace {

using Korb::Testkit::HostSession;

// Counts exact matches, so case matters: an event has to be asked for in the spelling with which
// it was logged.
size_t eventCount(const std::wstring& event) {
  const auto log = Korb::Testkit::events();
  return static_cast<size_t>(std::count(log.begin(), log.end(), event));
}

// The single event shows that the second request, differing only in case, never reached the host.
// The name keeps its first spelling, and unloading clears it and resets the status.
TEST(OxmModuleLoader, LoadsOnceAndKeepsTheStatusForTheSameNameInAnyCase) {
  HostSession host;
  OxmModuleLoader loader;
  EXPECT_EQ(loader.load(L"NySceneOE.dbx"), Korb::eOk);
  EXPECT_EQ(loader.load(L"nysceneoe.DBX"), Korb::eOk);
  EXPECT_EQ(eventCount(L"loadModule:NySceneOE.dbx"), 1u);
  EXPECT_EQ(loader.name(), L"NySceneOE.dbx");
  loader.unload();
  EXPECT_EQ(loader.status(), Korb::eNotApplicable);
  EXPECT_TRUE(loader.name().empty());
  EXPECT_FALSE(nyrxDynamicLinker()->isModuleLoaded(L"NySceneOE.dbx"));
}

// With a failure count of 1 a second attempt would succeed, so the repeated eLoadFailed can only
// be the kept status.
TEST(OxmModuleLoader, FailedLoadIsNotRetriedAndNothingIsUnloaded) {
  HostSession host;
  OxmModuleLoader loader;
  // Only the first load fails: asking again does not try again.
  Korb::Testkit::failOperation(L"loadModule:nyRender.oxm", 1);
  EXPECT_EQ(loader.load(L"nyRender.oxm"), Korb::eLoadFailed);
  EXPECT_EQ(loader.load(L"NYRENDER.OXM"), Korb::eLoadFailed);
  EXPECT_FALSE(nyrxDynamicLinker()->isModuleLoaded(L"nyRender.oxm"));
  // A module of that name that someone else loaded is not this loader's to unload.
  Korb::Testkit::clearEvents();
  OxmModuleLoader other;
  Korb::Testkit::failOperation(L"loadModule:nydovrane.crx", 1);
  EXPECT_EQ(other.load(L"nydovrane.crx"), Korb::eLoadFailed);
  // Loaded through the linker directly, so the module is there although this loader's own attempt
  // failed.
  ASSERT_TRUE(nyrxDynamicLinker()->loadModule(L"nydovrane.crx", false, false));
  other.unload();
  EXPECT_TRUE(nyrxDynamicLinker()->isModuleLoaded(L"nydovrane.crx"));
}

// An empty name acts as an unload: the module goes, and the answer is the status a loader has
// after unload().
TEST(OxmModuleLoader, EmptyNameUnloadsTheKeptModule) {
  HostSession host;
  OxmModuleLoader loader;
  ASSERT_EQ(loader.load(L"nydovrane.crx"), Korb::eOk);
  EXPECT_EQ(loader.load(L""), Korb::eNotApplicable);
  EXPECT_FALSE(nyrxDynamicLinker()->isModuleLoaded(L"nydovrane.crx"));
}

// The inner scope makes both objects go before the last check, so that it sees what their
// destructors leave in the service dictionary.
TEST(RxBaseApplication, RegistersOnceAndRefusesATakenServiceName) {
  HostSession host;
  {
    RxBaseApplication app;
    EXPECT_EQ(app.registerApp(nullptr, true, nullptr, L"Test_Service"), Korb::eOk);
    EXPECT_EQ(app.registerApp(nullptr, true, nullptr, L"Test_Service"), Korb::eAppAlreadyRegistered);
    EXPECT_NE(nyrxServiceDictionary()->at(L"Test_Service"), nullptr);
    RxBaseApplication second;
    // A taken service name is refused only after the object has been initialized, so
    // isInitialized() stays true in spite of the error.
    EXPECT_EQ(second.registerApp(nullptr, false, nullptr, L"Test_Service"), Korb::eDuplicateKey);
    EXPECT_TRUE(second.isInitialized());
  }
  // The first object removed its own service; the refused one removed nothing of another's.
  EXPECT_EQ(nyrxServiceDictionary()->at(L"Test_Service"), nullptr);
}

// A failed library load leaves the object initialized but with no service under its name. The
// failure does not stick: an empty name is accepted, and a library that exists can still be set
// afterwards.
TEST(RxBaseApplication, MissingResourceLibraryIs503AfterTheEarlierSteps) {
  HostSession host;
  RxBaseApplication app;
  EXPECT_EQ(app.registerApp(nullptr, false, L"NoSuchRes.dll", L"Test_Service"), Korb::eLoadFailed);
  EXPECT_TRUE(app.isInitialized());
  EXPECT_EQ(nyrxServiceDictionary()->at(L"Test_Service"), nullptr);
  EXPECT_EQ(app.setResourceLibrary(L""), Korb::eOk);
  EXPECT_EQ(app.setResourceLibrary(L"NySceneRes.dll"), Korb::eOk);
}

// Points the host at an empty resource folder, so that a test decides when the library appears.
// The process id in the name keeps test programs running at the same time apart.
class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("korb-res-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
    kept_ = Korb::resourceFolder();
    Korb::setResourceFolder(folder_);
  }
  void TearDown() override {
    // The former folder is put back before the temporary one is deleted, so the host is never left
    // with a folder that is gone.
    Korb::setResourceFolder(kept_);
    std::filesystem::remove_all(folder_);
  }
  // Copies from the former folder, so it works only after SetUp has filled kept_.
  void installLibrary() { std::filesystem::copy_file(kept_ / "NySceneRes.dll", folder_ / "NySceneRes.dll"); }

  HostSession host_;
  std::filesystem::path folder_;
  std::filesystem::path kept_;
};

// Unlike a module load, a failed library load is not remembered: the same object finds the file
// once it is installed. Until then the message stands in for each text asked for.
TEST_F(ResourceFolder, MissingLibraryIsSaidInEveryTextAndTriedAgain) {
  ResourceLibrary library;
  library.setResourceLibraryName(L"NySceneRes.dll");
  const std::wstring missing = L"Resource dll: \"NySceneRes.dll\" could not be loaded.";
  EXPECT_EQ(library.loadResourceString(3459), missing);
  EXPECT_EQ(library.loadResourceString(3459), missing);
  EXPECT_EQ(library.getResourceLibrary(), nullptr);
  installLibrary();
  EXPECT_EQ(library.loadResourceString(3459), L"RENDER");
  EXPECT_EQ(library.loadResourceString(1), L"");  // an id without a string
}

// Setting a name frees the library even when the name is unchanged, and loading waits for the next
// use. Only a non-null handle is asked for at the end, since the new one may equal the old.
TEST_F(ResourceFolder, RenamingFreesAndTheNextUseLoadsAgain) {
  installLibrary();
  ResourceLibrary library;
  library.setResourceLibraryName(L"NySceneRes.dll");
  HINSTANCE first = library.getResourceLibrary();
  ASSERT_NE(first, nullptr);
  library.setResourceLibraryName(L"NySceneRes.dll");
  EXPECT_FALSE(library.isLoaded());
  EXPECT_NE(library.getResourceLibrary(), nullptr);
}

// The handles are made-up numbers that are only stored and compared, never used to load anything.
// The throw checks that stack unwinding restores the earlier handle just as a normal scope end
// does.
TEST(ResourceHandleSwitch, NestedScopesRestoreInTurn) {
  auto* outer = reinterpret_cast<HINSTANCE>(0x10);
  auto* inner = reinterpret_cast<HINSTANCE>(0x20);
  auto* before = reinterpret_cast<HINSTANCE>(0x30);
  AfxSetResourceHandle(before);
  {
    ResourceHandleSwitch a(outer);
    EXPECT_EQ(AfxGetResourceHandle(), outer);
    {
      ResourceHandleSwitch b(inner);
      EXPECT_EQ(AfxGetResourceHandle(), inner);
    }
    EXPECT_EQ(AfxGetResourceHandle(), outer);
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
  try {
    ResourceHandleSwitch a(outer);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
  // Takes the made-up handle away, so that later tests do not look up resources through it.
  AfxSetResourceHandle(nullptr);
}

// Reals are cut toward zero: -2.9 gives -2, where rounding down would give -3. The answer -1 means
// the variable is unknown or its value is refused, so a caller cannot tell it from a stored -1.
TEST(GetIntSysVar, ConvertsNumbersAndRefusesTheRest) {
  HostSession host;
  nyedSetVarValue(L"LATITUDE", 2.9);
  EXPECT_EQ(getIntSysVar(L"LATITUDE"), 2);
  nyedSetVarValue(L"LATITUDE", -2.9);
  EXPECT_EQ(getIntSysVar(L"LATITUDE"), -2);
  nyedSetVarValue(L"INSUNITS", short{4});
  EXPECT_EQ(getIntSysVar(L"INSUNITS"), 4);
  EXPECT_EQ(getIntSysVar(L"TIMEZONE"), -8000);
  EXPECT_EQ(getIntSysVar(L"CPROFILE"), -1);
  EXPECT_EQ(getIntSysVar(L"NOSUCHVARIABLE"), -1);
}

// A real whose integer part no 32-bit integer holds cannot be read as one; the edges that fit can.
TEST(GetIntSysVar, ARealOutsideTheIntegerRangeIsRefused) {
  HostSession host;
  // The range applies to the integer part: 2147483647.9 is above the largest int but is cut to
  // 2147483647 and fits, while 2147483648.0 does not. The smallest int is written as a subtraction
  // because 2147483648 is no int literal.
  const struct {
    double stored;
    int expected;
  } cases[] = {{2147483647.9, 2147483647},
               {-2147483648.9, -2147483647 - 1},
               {2147483648.0, -1},
               {-2147483649.0, -1},
               {1e300, -1},
               {-1e300, -1},
               {std::numeric_limits<double>::infinity(), -1},
               {std::numeric_limits<double>::quiet_NaN(), -1}};
  NyRxVariable* height = NyRxVariablesDictionary::get()->getVariable(L"CAMERAHEIGHT");
  ASSERT_NE(height, nullptr);
  for (const auto& c : cases) {
    height->restoreValue(c.stored);
    EXPECT_EQ(getIntSysVar(L"CAMERAHEIGHT"), c.expected) << c.stored;
  }
}

// The nested lock reports success but holds nothing, so its destructor leaves the outer lock in
// place, as the count of 1 shows. Unlocking a second time is harmless and also answers eOk.
TEST(DocLock, LocksOnceAndGivesBackOnlyWhatItTook) {
  HostSession host;
  NyApDocument* doc = host.document();
  {
    DocLock lock;
    EXPECT_EQ(lock.lock(doc, NyAp::kWrite, L"TEST", L"TEST"), Korb::eOk);
    EXPECT_EQ(doc->lockMode(), NyAp::kWrite);
    {
      DocLock nested;  // already locked for write: nothing taken
      EXPECT_EQ(nested.lock(doc, NyAp::kWrite, L"TEST", L"TEST"), Korb::eOk);
      EXPECT_EQ(nested.lockedDocument(), nullptr);
    }
    EXPECT_EQ(doc->locks().size(), 1u);
    EXPECT_EQ(lock.unlock(), Korb::eOk);
    EXPECT_EQ(lock.unlock(), Korb::eOk);
  }
  EXPECT_TRUE(doc->locks().empty());
}

// After release() the destructor no longer unlocks, so the document still has its lock when the
// scope ends and the test has to give it back itself.
TEST(DocLock, ReleaseHandsTheLockOver) {
  HostSession host;
  NyApDocument* doc = host.document();
  {
    DocLock lock;
    ASSERT_EQ(lock.lock(doc, NyAp::kWrite, L"TEST", L"TEST"), Korb::eOk);
    lock.release();
  }
  EXPECT_EQ(doc->locks().size(), 1u);
  nyDocManagerPtr()->unlockDocument(doc);
}

// One object is used for all the attempts, so a failure must leave it ready for the next. The
// casts choose the overload, since a bare nullptr would fit both pointer types.
TEST(DocLock, StatusesOfWhatCannotBeLocked) {
  HostSession host;
  DocLock lock;
  EXPECT_EQ(lock.lock(static_cast<NyApDocument*>(nullptr), NyAp::kWrite, nullptr, nullptr),
            Korb::eNoDocument);
  EXPECT_EQ(lock.lock(static_cast<NyDbDatabase*>(nullptr), NyAp::kWrite, nullptr, nullptr),
            Korb::eNoDatabase);
  Korb::Testkit::failOperation(L"lockDocument", 1);
  EXPECT_EQ(lock.lock(host.document(), NyAp::kWrite, nullptr, nullptr), Korb::eLockViolation);
  EXPECT_EQ(lock.lockedDocument(), nullptr);
}

// The state follows a reference edit through its steps: 1 and 2 for the start and end of the
// check-out, 3 for the start of the check-in, and 0 when that ends. An abort goes straight back to
// 0, and the transaction made with 0 changes nothing.
TEST(RefEditReactor, ReferenceEditsSetTheLightServiceState) {
  RefEditReactor reactor;
  NyLightServiceManager* lights = NyLightServiceManager::instance();
  lights->setRefEditState(0);
  NyDbLongTransaction ordinary(0);
  reactor.beginCheckOut(ordinary);
  EXPECT_EQ(lights->refEditState(), 0);
  NyDbLongTransaction refEdit(1);
  reactor.beginCheckOut(refEdit);
  EXPECT_EQ(lights->refEditState(), 1);
  reactor.endCheckOut(refEdit);
  EXPECT_EQ(lights->refEditState(), 2);
  reactor.beginCheckIn(refEdit);
  EXPECT_EQ(lights->refEditState(), 3);
  reactor.endCheckIn(refEdit);
  EXPECT_EQ(lights->refEditState(), 0);
  reactor.beginCheckOut(refEdit);
  reactor.abortLongTransaction(refEdit);
  EXPECT_EQ(lights->refEditState(), 0);
}

// The process id fills the first bytes in the machine's own byte order, and the rest of the record
// is zero.
std::string materialRecord(DWORD processId) {
  std::string record(kMaterialClipboardRecordSize, '\0');
  std::memcpy(record.data(), &processId, sizeof(processId));
  return record;
}

// The clipboard is emptied first so that only this record is on it. A failed assertion leaves this
// helper only; the calling test runs on.
void putOnClipboard(const std::string& record) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardBytes(RegisterClipboardFormatW(kMaterialClipboardFormat), record);
  CloseClipboard();
}

// The two records differ only in the process id, so the id alone decides whether the record stays.
// Each object is created and destroyed at once, and the clipboard is examined after it has gone.
TEST(Dovrane, EmptiesTheClipboardOnlyOfItsOwnMaterialRecord) {
  HostSession host;
  const UINT format = RegisterClipboardFormatW(kMaterialClipboardFormat);
  putOnClipboard(materialRecord(GetCurrentProcessId() + 1));
  delete new Dovrane();
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  putOnClipboard(materialRecord(GetCurrentProcessId()));
  delete new Dovrane();
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
}

// The service is registered before the module load fails, while no commands have been added yet.
// Destroying the half-initialized object must still take the service out again.
TEST(Dovrane, DestroyedAfterAFailedInitRemovesWhatWasRegistered) {
  HostSession host;
  Korb::Testkit::failOperation(L"loadModule:NySceneOE.dbx");
  {
    Dovrane app;
    EXPECT_EQ(app.initApp(nullptr, true, nullptr, L"Dovrane_Service", L"KORB_Dovrane", L"NySceneOE.dbx"),
              Korb::eLoadFailed);
    EXPECT_NE(nyrxServiceDictionary()->at(L"Dovrane_Service"), nullptr);
    EXPECT_TRUE(nyedRegCmds()->commandsOfGroup(L"KORB_Dovrane").empty());
  }
  EXPECT_EQ(nyrxServiceDictionary()->at(L"Dovrane_Service"), nullptr);
  EXPECT_FALSE(NyLightServiceManager::instance()->hasReactor(nullptr));
}

}  // namespace

namespace {

// The ids fail in turn: a null id, one whose database is gone, and one whose database has no
// document. The lock is declared after the host and so destroyed first, while the document it
// holds still exists.
TEST(DocLock, ByObjectIdLocksTheDocumentOfItsDatabase) {
  HostSession host;
  NyApDocument* doc = host.document();
  DocLock lock;
  EXPECT_EQ(lock.lock(NyDbObjectId(), NyAp::kWrite, nullptr, nullptr), Korb::eNullObjectId);
  {
    // The id outlives its database, which is destroyed at the end of the inner scope.
    NyDbObjectId gone;
    {
      NyDbDatabase scratch;
      gone = scratch.modelSpaceId();
    }
    EXPECT_EQ(lock.lock(gone, NyAp::kWrite, nullptr, nullptr), Korb::eInvalidObjectId);
  }
  NyDbDatabase noDocument;
  EXPECT_EQ(lock.lock(noDocument.modelSpaceId(), NyAp::kWrite, nullptr, nullptr), Korb::eNoDocument);
  EXPECT_EQ(lock.lock(doc->database()->modelSpaceId(), NyAp::kWrite, L"TEST", L"TEST"), Korb::eOk);
  EXPECT_EQ(lock.lockedDocument(), doc);
}

// Without a document the answer is false. With one, it depends on the working database being the
// document's own, so switching to another database turns it false.
TEST(HostHelpers, ActiveDocumentAndWorkingDatabase) {
  {
    HostSession noDocument(false);
    EXPECT_FALSE(isActiveDocumentWorkingDatabase());
  }
  HostSession host;
  EXPECT_TRUE(isActiveDocumentWorkingDatabase());
  NyDbDatabase other;
  nydbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_FALSE(isActiveDocumentWorkingDatabase());
  // Put back before other is destroyed, so that the host does not keep a pointer to a database
  // that is gone.
  nydbHostApplicationServices()->setWorkingDatabase(host.document()->database());
}

}  // namespace
