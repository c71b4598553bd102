// The material services: drawing materials made for assets and matched to library materials,
// renamed, deleted and purged, and the request to MATERIALASSIGN.
#include "materials/material_services.h"

#include <gtest/gtest.h>

#include "core/dovrane.h"
#include "core/static_resource_library.h"
#include "host/db/purge_calls.h"
#include "host/ed/selection_sets.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_clock_control.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/tools/sample_library.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/ed/data_item_collection.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/win/text.h"
#include "materials/material_operation_guard.h"
#include "materials/material_palettes_command.h"
#include "materials/material_reactors.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

using Korb::Testkit::UiDriver;

// Runs the material services in a host session and checks what they leave in the drawing, the
// dialogs, the event log and the queue of command strings. Tests mostly make a drawing material
// from an asset and then find it again by name or by asset, so the helpers move between names,
// object ids and the asset the drawing holds. A derived fixture adds a recording palettes command
// and a collection reactor, both reached through global state that must be reset before they are
// destroyed. Injected failures and a frozen clock reach the refusals and the delayed refresh.
class MaterialServices : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
  }
  // The global pointer is cleared here because the app member is destroyed after TearDown.
  void TearDown() override { setDovraneApp(nullptr); }
  NyDbDatabase* drawing() const { return session.document()->database(); }

  // A drawing material made for a new asset of the name; answers the drawing's asset.
  IAssetInstance* addAssetMaterial(const std::wstring& name) {
    IAssetInstance asset;
    asset.setId(L"ID-" + name);
    asset.setName(name);
    EXPECT_EQ(createDrawingMaterialFromAsset(&asset, L""), 1);
    NyDbObjectId id;
    // The lookup uses the asset's name after the making, not the name passed in. A second Oak is
    // renamed Oak(1), and looking up Oak would find the first material again.
    EXPECT_TRUE(getWorkingMaterialIdByName(id, asset.name().c_str()));
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    // The local asset ends with this call, so callers get the one held by the material. That
    // pointer is good until the material takes another asset or goes away itself.
    return material->getTorvMaterialData();
  }
  static std::wstring materialName(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    return material ? material->name() : L"";
  }
  NyDbObjectId addBoxWith(const std::wstring& materialName) {
    NyDbObjectId material;
    // The material must already be in the drawing, as an unknown name fails the test here.
    EXPECT_TRUE(getWorkingMaterialIdByName(material, materialName.c_str()));
    auto* solid = new NyDb3dSolid();
    solid->createBox(1, 1, 1);
    solid->setMaterial(material);
    NyDbObjectPointer<NyDbBlockTableRecord> model(drawing()->modelSpaceId(), NyDb::kForWrite);
    NyDbObjectId id;
    model->appendNyDbEntity(id, solid);
    // After the append the drawing owns the solid, so it is closed and not deleted.
    solid->close();
    return id;
  }

  // Declared before the app, so the host and its drawing outlive it.
  Korb::Testkit::HostSession session;
  Dovrane app;
};

TEST_F(MaterialServices, NewMaterialsTakeUniqueNamesAndTheAnswerIsTheMaking) {
  IAssetInstance* first = addAssetMaterial(L"Oak");
  IAssetInstance* second = addAssetMaterial(L"Oak");
  EXPECT_EQ(drawingMaterialNameOfAsset(first), L"Oak");
  EXPECT_EQ(drawingMaterialNameOfAsset(second), L"Oak(1)");
  EXPECT_EQ(createDrawingMaterialFromAsset(nullptr, L"Any"), 0);
  IAssetInstance asset;
  asset.setName(L"Refused");
  // With the document lock refused the service answers 0, and the lookup below confirms that no
  // half-made material stays behind.
  Korb::Testkit::failOperation(L"lockDocument");
  EXPECT_EQ(createDrawingMaterialFromAsset(&asset, L""), 0);
  Korb::Testkit::clearFailures();
  NyDbObjectId none;
  EXPECT_FALSE(getWorkingMaterialIdByName(none, L"Refused"));
}

struct RenameCase {
  const char* label;
  std::wstring newName;
  // 1 when the name is accepted, even if trimming gives back the present one, and 0 when it is
  // refused.
  int answer;
  std::wstring materialAfter;
  bool told;  // a message box or dialog said why
};

class Rename : public MaterialServices, public testing::WithParamInterface<RenameCase> {};

TEST_P(Rename, GivesTheAssetAndTheMaterialOneTrimmedNameOrRefuses) {
  IAssetInstance* brick = addAssetMaterial(L"Brick");
  addAssetMaterial(L"Stone");
  // The driver is shared and keeps its records, so a message counts only as a rise over this
  // number.
  const std::size_t shownBefore = UiDriver::instance().messageBoxes().size();
  EXPECT_EQ(renameDrawingMaterial(brick, GetParam().newName), GetParam().answer);
  EXPECT_EQ(drawingMaterialNameOfAsset(brick), GetParam().materialAfter);
  EXPECT_EQ(getLocalizedAssetName(brick), GetParam().materialAfter);
  EXPECT_EQ(UiDriver::instance().messageBoxes().size() > shownBefore, GetParam().told);
}

// Names clash without regard to case: stone is refused because of Stone, and gLoBaL because of the
// reserved Global. BRICK passes since the only material it clashes with is the one being renamed.
// The refused cases keep Brick on both the asset and the material.
INSTANTIATE_TEST_SUITE_P(Cases, Rename,
                         testing::Values(RenameCase{"ownNameWithSpaces", L"  Brick ", 1, L"Brick", false},
                                         RenameCase{"caseOnly", L"BRICK", 1, L"BRICK", false},
                                         RenameCase{"trimmedNewName", L"  Red Brick  ", 1, L"Red Brick",
                                                    false},
                                         RenameCase{"empty", L"   ", 0, L"Brick", true},
                                         RenameCase{"forbiddenCharacter", L"Brick<2>", 0, L"Brick", true},
                                         RenameCase{"taken", L"stone", 0, L"Brick", true},
                                         RenameCase{"reservedGlobal", L"gLoBaL", 0, L"Brick", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialServices, AMaterialCreatedFromTheLibraryIsMatchedUntilItsAssetIsEdited) {
  // A library of the stand-in: the sample's asset found through the manager.
  IAssetInstance* oak = addAssetMaterial(L"Oak");
  NyDbObjectId id;
  ASSERT_TRUE(drawingMaterialIdOfAsset(oak, id));
  // Starts as true so that the call has to clear it.
  bool created = true;
  Torvelin::MaterialUI::MaterialInfo info;
  info.asset = oak;
  // An info that carries a drawing's own asset is answered with that same asset, and nothing is
  // made.
  EXPECT_EQ(getOrCreateAssetFromBrowserItem(info, created, false), oak);
  EXPECT_FALSE(created);
  info.asset = nullptr;
  EXPECT_EQ(getOrCreateAssetFromBrowserItem(info, created, false), nullptr);
  EXPECT_FALSE(created);
  // The id and name are those of the drawing's Oak, yet the library path leads nowhere, so neither
  // call may answer with Oak.
  BrowserItem missing{L"/no/such.torvlib", L"None", L"ID-Oak", L"Oak", L""};
  info.item = &missing;
  EXPECT_EQ(findDrawingMaterialForAsset(&missing), nullptr);
  EXPECT_EQ(getOrCreateAssetFromBrowserItem(info, created, false), nullptr);
  EXPECT_FALSE(created) << "nothing came out, so nothing was created";
}

// The sample library registered as the system library: its items' assets are the library's own.
TEST_F(MaterialServices, LibraryItemsMatchTheirDrawingMaterialUntilItIsEdited) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error)) << error;
  std::wstring registerError;
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  ASSERT_TRUE(
      manager->registerLibrary(14, Korb::fromUtf8((temp / "Sample.torvlib").string()), registerError));
  const std::vector<BrowserItem> items = manager->browserItems();
  ASSERT_GE(items.size(), 2u);
  Torvelin::MaterialUI::MaterialInfo info;
  info.item = &items[0];
  bool created = false;
  EXPECT_EQ(findDrawingMaterialForAsset(&items[0]), nullptr);
  // Nothing in the drawing matches yet, so created is true. The asset becomes a drawing material
  // only with the separate call below.
  IAssetInstance* fromLibrary = getOrCreateAssetFromBrowserItem(info, created, false);
  ASSERT_NE(fromLibrary, nullptr);
  EXPECT_TRUE(created);
  ASSERT_EQ(createDrawingMaterialFromAsset(fromLibrary, L""), 1);

  IAssetInstance* matched = findDrawingMaterialForAsset(&items[0]);
  ASSERT_NE(matched, nullptr);
  EXPECT_EQ(drawingMaterialNameOfAsset(matched), items[0].name);
  // The same request now finds the drawing's asset and leaves created false, so a caller can tell
  // reuse from a new asset.
  EXPECT_EQ(getOrCreateAssetFromBrowserItem(info, created, false), matched);
  EXPECT_FALSE(created);
  EXPECT_EQ(findDrawingMaterialForAsset(&items[1]), nullptr);
  {
    // The reserved materials never stand for a library material.
    NyDbObjectPointer<NyDbMaterial> global(drawing()->globalMaterial(), NyDb::kForWrite);
    global->setTorvMaterialData(manager->library(items[1].libraryPath)->findAsset(items[1].assetId), false);
    // A fresh duplicate carries the flags value 2 as well, so the refusal that follows rests on
    // the material being Global and not on a mark of editing.
    global->setTorvMaterialFlags(2);
  }
  EXPECT_EQ(findDrawingMaterialForAsset(&items[1]), nullptr);

  // Once renamed (flags 6) the drawing material no longer stands for the library's.
  ASSERT_EQ(renameDrawingMaterial(matched, L"My Own"), 1);
  EXPECT_EQ(findDrawingMaterialForAsset(&items[0]), nullptr);
  // The renamed material stays as My Own. The library item is brought in a second time and matches
  // that newer material.
  ASSERT_EQ(createDrawingMaterialFromAsset(getOrCreateAssetFromBrowserItem(info, created, false), L""), 1);
  EXPECT_NE(findDrawingMaterialForAsset(&items[0]), nullptr);
}

TEST_F(MaterialServices, DeleteRefusesWhatIsMissingUsedOrGlobal) {
  IAssetInstance* used = addAssetMaterial(L"Used");
  IAssetInstance* unused = addAssetMaterial(L"Unused");
  addBoxWith(L"Used");
  const std::wstring notInDrawing = staticResourceLibrary().loadResourceString(1204);
  IAssetInstance loose;
  // An asset that belongs to no material is refused with a line on the command line, while a
  // material in use is refused with a task dialog.
  EXPECT_NE(Korb::Testkit::printedBy([&] { EXPECT_EQ(deleteDrawingMaterial(&loose), 0); }).find(notInDrawing),
            std::wstring::npos);
  EXPECT_EQ(deleteDrawingMaterial(used), 0);
  ASSERT_FALSE(UiDriver::instance().taskDialogs().empty());
  EXPECT_EQ(UiDriver::instance().taskDialogs().back().id, L"MaterialUI.MaterialInUse");
  IAssetInstance* global = getGlobalMaterialAsset(drawing());
  // The Global material may hold no asset, in which case there is nothing to try.
  if (global != nullptr) {
    EXPECT_EQ(deleteDrawingMaterial(global), 0);
  }
  EXPECT_EQ(deleteDrawingMaterial(unused), 1);
  NyDbObjectId gone;
  EXPECT_FALSE(getWorkingMaterialIdByName(gone, L"Unused"));
  EXPECT_TRUE(getWorkingMaterialIdByName(gone, L"Used"));
}

TEST_F(MaterialServices, PurgeErasesTheUnusedAndKeepsTheReserved) {
  addAssetMaterial(L"Kept");
  addAssetMaterial(L"Purged");
  addBoxWith(L"Kept");
  // Reset just before the purge, so that the count covers the purge alone.
  Korb::resetPurgeCalls();
  purgeUnusedMaterials();
  EXPECT_EQ(Korb::purgeCalls(), 1u) << "one question of use for all the materials";
  NyDbObjectId id;
  EXPECT_TRUE(getWorkingMaterialIdByName(id, L"Kept"));
  EXPECT_FALSE(getWorkingMaterialIdByName(id, L"Purged"));
  // No box was given these three, so they survive because they are reserved and not because they
  // are in use.
  for (const NyDbObjectId& reserved :
       {drawing()->byBlockMaterial(), drawing()->byLayerMaterial(), drawing()->globalMaterial()}) {
    NyDbObjectPointer<NyDbMaterial> material(reserved, NyDb::kForRead);
    EXPECT_TRUE(material) << materialName(reserved);
  }
}

TEST_F(MaterialServices, AssignAsksTheCommandOnlyWithASelection) {
  IAssetInstance* oak = addAssetMaterial(L"Oak");
  // Empties the queue, so that strings found later come from the assign calls.
  nyDocManagerPtr()->takePendingStrings();
  EXPECT_EQ(assignMaterialToSelection(nullptr), 0);
  // Without a selection the answer is still 1, but no command is queued. The answer alone does not
  // tell that an assignment was asked for.
  EXPECT_EQ(assignMaterialToSelection(oak), 1);
  EXPECT_TRUE(nyDocManagerPtr()->takePendingStrings().empty());
  Korb::setPickFirstSelection({addBoxWith(L"Oak")});
  // The failure is used up by the next assign call: the one after it succeeds without
  // clearFailures.
  Korb::Testkit::failOperation(L"CoCreateInstance", 1);
  EXPECT_EQ(assignMaterialToSelection(oak), 0);
  EXPECT_TRUE(nyDocManagerPtr()->takePendingStrings().empty());
  // Puts the focus elsewhere first, so that finding it on the drawing view below proves the
  // service moved it.
  SetFocus(nyedGetMainWindow());
  EXPECT_EQ(assignMaterialToSelection(oak), 1);
  EXPECT_EQ(nyDocManagerPtr()->takePendingStrings(), std::vector<std::wstring>{L"_MATERIALASSIGN\n"});
  EXPECT_EQ(GetFocus(), nyedGetDrawingViewWindow());
}

TEST_F(MaterialServices, TheGuardLocksOnceAndLeavesTheReactorOff) {
  app.materialReactor().enable(true);
  // Enabled and dirty beforehand, so that both changes made by the guard can be seen.
  app.materialReactor().setDirty(true);
  {
    const MaterialOperationGuard outer;
    EXPECT_EQ(outer.status(), 0);
    EXPECT_FALSE(app.materialReactor().isEnabled());
    // A guard inside another one also reports 0, so services that take a guard can call each
    // other.
    const MaterialOperationGuard inner;
    EXPECT_EQ(inner.status(), 0);
  }
  // The end of the guards does not turn the reactor back on. Code that needs it has to enable it
  // again.
  EXPECT_FALSE(app.materialReactor().isEnabled());
  EXPECT_FALSE(app.materialReactor().isDirty());
  EXPECT_EQ(session.document()->myLockMode() & NyAp::kWrite, 0);
  Korb::Testkit::failOperation(L"lockDocument");
  // The status tells the causes apart: 1100 when the document cannot be locked and 374 when no app
  // is set. The failure is cleared in between so that the second status has one cause only.
  EXPECT_EQ(MaterialOperationGuard().status(), 1100);
  Korb::Testkit::clearFailures();
  setDovraneApp(nullptr);
  EXPECT_EQ(MaterialOperationGuard().status(), 374);
}

std::size_t displayUpdates() {
  std::size_t count = 0;
  // Counts since the last clearEvents, so a test clears the log before the calls it measures.
  for (const std::wstring& event : Korb::Testkit::events()) count += event == L"ed.updateDisplay" ? 1 : 0;
  return count;
}

void pumpMessages() {
  // Runs until no message is left. Advancing the clock does not run a timer's handler by itself,
  // so each advance in the test below is followed by a pump.
  while (AfxPumpMessage()) {
  }
}

TEST_F(MaterialServices, TwoCommitsCloseTogetherRefreshTheDisplayOnce) {
  IAssetInstance* oak = addAssetMaterial(L"Oak");
  // Time moves only through advanceHostClock, which makes the instants below exact.
  const Korb::Testkit::FrozenHostClock clock;
  Korb::Testkit::clearEvents();
  oak->setDescription(L"Edited once");
  commitEditedAsset(oak, false);
  const UINT_PTR first = pendingRefreshTimer();
  EXPECT_NE(first, 0u);
  Korb::Testkit::advanceHostClock(std::chrono::milliseconds(50));
  pumpMessages();
  oak->setDescription(L"Edited twice");
  commitEditedAsset(oak, true);
  EXPECT_NE(pendingRefreshTimer(), 0u);
  Korb::Testkit::advanceHostClock(std::chrono::milliseconds(190));
  pumpMessages();
  // The commits are at 0 and 50 ms and this check is at 240 ms. The refresh comes by 260 ms, at
  // most 210 ms after the second commit, so a timer left from the first would have fired by 210
  // ms.
  EXPECT_EQ(displayUpdates(), 0u) << "the first refresh was replaced";
  Korb::Testkit::advanceHostClock(std::chrono::milliseconds(20));
  pumpMessages();
  EXPECT_EQ(displayUpdates(), 1u);
  EXPECT_EQ(pendingRefreshTimer(), 0u);
  // A long further wait shows that the refresh is a single shot and does not repeat.
  Korb::Testkit::advanceHostClock(std::chrono::milliseconds(1000));
  pumpMessages();
  EXPECT_EQ(displayUpdates(), 1u);
  NyDbObjectId id;
  ASSERT_TRUE(drawingMaterialIdOfAsset(oak, id));
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  // The same flags as after a rename, the state in which a material no longer stands for its
  // library item.
  EXPECT_EQ(material->getTorvMaterialFlags(), 6);
}

struct ConvertedCase {
  const char* label;
  bool global;
  short conversionMode;
  // 1 exactly when the mark stays on the material, 0 when it was cleared.
  int answer;
  bool stillMarked;
};

class ConvertedFlag : public MaterialServices, public testing::WithParamInterface<ConvertedCase> {};

TEST_P(ConvertedFlag, StaysOnlyOnAnOrdinaryMaterialUnlessConversionIsOn) {
  NyDbObjectId id = drawing()->globalMaterial();
  IAssetInstance* asset = nullptr;
  if (GetParam().global) {
    NyDbObjectPointer<NyDbMaterial> global(id, NyDb::kForWrite);
    IAssetInstance own;
    own.setName(L"Global");
    global->setTorvMaterialData(&own, false);
    // The asset is read back from the material because the local one ends with this block.
    asset = global->getTorvMaterialData();
  } else {
    asset = addAssetMaterial(L"Converted");
    ASSERT_TRUE(drawingMaterialIdOfAsset(asset, id));
  }
  ASSERT_NE(asset, nullptr);
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    // Adds the lowest bit and keeps the others. The block closes the material before the service
    // has to change it.
    material->setTorvMaterialFlags(material->getTorvMaterialFlags() | 1);
  }
  nyedSetVarValue(L"3DCONVERSIONMODE", GetParam().conversionMode);
  EXPECT_EQ(clearConvertedFlagIfAllowed(asset), GetParam().answer);
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  EXPECT_EQ((material->getTorvMaterialFlags() & 1) != 0, GetParam().stillMarked);
}

// Off keeps the mark on an ordinary material, on clears it, and Global loses it even when
// conversion is off.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertedFlag,
                         testing::Values(ConvertedCase{"ordinaryConversionOff", false, 0, 1, true},
                                         ConvertedCase{"ordinaryConversionOn", false, 1, 0, false},
                                         ConvertedCase{"globalConversionOff", true, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A palettes command object that records what the services asked of it.
class RecordingPalettes : public CMaterialESWCommand {
 public:
  void checkInSceneFilter(int commandId) override { checkedFilters.push_back(commandId); }
  // The pointer is kept for comparison by address and must not be followed, since the asset may be
  // on its way out when this is called.
  void forgetDrawingAsset(IAssetInstance* asset) override { forgotten.push_back(asset); }
  std::vector<int> checkedFilters;
  std::vector<IAssetInstance*> forgotten;
};

// Puts a recording palettes command and a collection reactor where the services look for them.
// Both are members of this fixture and are destroyed before the session, so TearDown has to unhook
// them.
class MaterialServicesWithPalettes : public MaterialServices {
 protected:
  void SetUp() override {
    MaterialServices::SetUp();
    materialPalettesCommand = &palettes;
    materialSystemState().collectionReactor = &collection;
    // The Global material carries an asset, so that becoming Global is told apart from being forgotten.
    NyDbObjectPointer<NyDbMaterial> global(drawing()->globalMaterial(), NyDb::kForWrite);
    IAssetInstance own;
    own.setName(L"Global");
    global->setTorvMaterialData(&own, false);
  }
  void TearDown() override {
    // The callback goes first. Assets still die when the session closes its drawing, and by then
    // the reactor and the palettes it would reach no longer exist.
    nydbSetAssetGoodbyeCB(nullptr);
    materialSystemState().collectionReactor = nullptr;
    materialPalettesCommand = nullptr;
    MaterialServices::TearDown();
  }
  NyDbObjectId idOf(const std::wstring& name) {
    NyDbObjectId id;
    EXPECT_TRUE(getWorkingMaterialIdByName(id, name.c_str())) << Korb::toUtf8(name);
    return id;
  }
  RecordingPalettes palettes;
  CMaterialCollectionReactor collection;
};

// The sink of the browser's in-scene list, by the materials' names.
class NamesSink : public Torvelin::MaterialUI::InSceneMaterialsSink {
 public:
  void AddMaterial(IAssetInstance* asset, const std::wstring& key) override {
    names.push_back(drawingMaterialNameOfAsset(asset));
    // The key of a listed material is the address of its asset as text, so it is unique among live
    // assets and has no meaning after the asset is gone.
    EXPECT_EQ(key, Korb::formatText(L"%p", static_cast<void*>(asset)));
  }
  std::vector<std::wstring> names;
};

struct FilterCase {
  const char* label;
  int filter;
  // The order counts too: the expected names follow the order of making, with Loose before Faced,
  // and not the alphabet.
  std::vector<std::wstring> listed;
  std::size_t purgeQuestions;  // the drawing is asked about use once, or not at all
};

class InSceneFilter : public MaterialServicesWithPalettes, public testing::WithParamInterface<FilterCase> {};

// Materials: Boxed on an unselected box, Loose on nothing, Faced on the third face of a selected
// sub-D mesh only, Picked on a selected box. ByLayer carries an asset but is never listed.
TEST_P(InSceneFilter, ListsWhatTheFilterKeeps) {
  for (const wchar_t* name : {L"Boxed", L"Loose", L"Faced", L"Picked"}) addAssetMaterial(name);
  {
    NyDbObjectPointer<NyDbMaterial> byLayer(drawing()->byLayerMaterial(), NyDb::kForWrite);
    IAssetInstance own;
    own.setName(L"ByLayer's own");
    byLayer->setTorvMaterialData(&own, false);
    NyDbObjectPointer<NyDbMaterial> global(drawing()->globalMaterial(), NyDb::kForWrite);
    // Takes away the asset that SetUp gave to Global, so that Global stays out of the expected
    // lists.
    global->setTorvMaterialData(nullptr, false);
  }
  addBoxWith(L"Boxed");
  const NyDbObjectId picked = addBoxWith(L"Picked");
  auto* mesh = new NyDbSubDMesh();
  ASSERT_EQ(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}},
                          {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {1, 2, 4}}),
            Korb::eOk);
  // Face numbers count from 1, so 3 is the triangle {0, 1, 4}. The mesh as a whole is not given
  // Faced, so a filter that looked at whole entities only would miss it.
  ASSERT_EQ(mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 3), idOf(L"Faced")), Korb::eOk);
  NyDbObjectId meshId;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> model(drawing()->modelSpaceId(), NyDb::kForWrite);
    model->appendNyDbEntity(meshId, mesh);
    mesh->close();
  }
  nydiSetSelectedItems({picked, meshId});
  NamesSink sink;
  Korb::resetPurgeCalls();
  EXPECT_TRUE(filterInSceneMaterials(&sink, GetParam().filter));
  EXPECT_EQ(sink.names, GetParam().listed);
  EXPECT_EQ(Korb::purgeCalls(), GetParam().purgeQuestions);
  // Empties the selection, so that it does not reach beyond this case.
  nydiSetSelectedItems({});
}

// The value -1, no command chosen, lists the same as all. Used and unused split that list in two
// with a single question about use, and the selection filter looks at the selected entities
// without asking.
INSTANTIATE_TEST_SUITE_P(
    Cases, InSceneFilter,
    testing::Values(FilterCase{"all", kInSceneAll, {L"Boxed", L"Loose", L"Faced", L"Picked"}, 0},
                    FilterCase{"noCommand", -1, {L"Boxed", L"Loose", L"Faced", L"Picked"}, 0},
                    FilterCase{"used", kInSceneUsed, {L"Boxed", L"Faced", L"Picked"}, 1},
                    FilterCase{"unused", kInSceneUnused, {L"Loose"}, 1},
                    FilterCase{"ofTheSelection", kInSceneSelected, {L"Faced", L"Picked"}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialServicesWithPalettes, TheInSceneListNeedsADrawingAndASink) {
  EXPECT_FALSE(filterInSceneMaterials(nullptr, kInSceneAll));
  NamesSink sink;
  nydbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(filterInSceneMaterials(&sink, kInSceneAll));
  // The working drawing is put back at once, and the last check shows that its absence alone
  // caused the refusal.
  nydbHostApplicationServices()->setWorkingDatabase(drawing());
  EXPECT_TRUE(filterInSceneMaterials(&sink, kInSceneAll));
}

TEST_F(MaterialServicesWithPalettes, FacesCountOnSolidsAndMeshesOnly) {
  addAssetMaterial(L"Faced");
  NyDb3dSolid solid;
  solid.createBox(1, 1, 1);
  // Asked once before the face is set, so the true answer below comes from the face and not from
  // the solid itself.
  EXPECT_FALSE(materialUsedByEntityFaces(&solid, idOf(L"Faced")));
  solid.setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 6), idOf(L"Faced"));
  EXPECT_TRUE(materialUsedByEntityFaces(&solid, idOf(L"Faced")));
  EXPECT_FALSE(materialUsedByEntityFaces(&solid, drawing()->globalMaterial()));
  NyDbMeshEntity plainMesh;  // neither a solid nor a sub-D mesh
  plainMesh.setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  plainMesh.setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 1), idOf(L"Faced"));
  // The only face of this mesh does carry Faced. The answer is false because of the kind of
  // entity.
  EXPECT_FALSE(materialUsedByEntityFaces(&plainMesh, idOf(L"Faced")));
  EXPECT_FALSE(materialUsedByEntityFaces(nullptr, idOf(L"Faced")));
}

TEST_F(MaterialServicesWithPalettes, ADuplicateIsANewMaterialUnderAUniqueName) {
  IAssetInstance* oak = addAssetMaterial(L"Oak");
  IAssetInstance* copy = duplicateMaterial(oak);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, oak);
  EXPECT_EQ(drawingMaterialNameOfAsset(copy), L"Oak(1)");
  EXPECT_EQ(getLocalizedAssetName(copy), L"Oak(1)");
  EXPECT_EQ(drawingMaterialNameOfAsset(oak), L"Oak");
  // The palettes are told once to show all materials, so that a filter such as the used one cannot
  // hide the new copy.
  EXPECT_EQ(palettes.checkedFilters, std::vector<int>{kInSceneAll});
  NyDbObjectPointer<NyDbMaterial> material(idOf(L"Oak(1)"), NyDb::kForRead);
  EXPECT_EQ(material->getTorvMaterialFlags(), 2);
  EXPECT_EQ(duplicateMaterial(nullptr), nullptr);
  // The refused duplicate must also leave nothing behind: the next free name would have been
  // Oak(2).
  Korb::Testkit::failOperation(L"lockDocument");
  EXPECT_EQ(duplicateMaterial(oak), nullptr);
  Korb::Testkit::clearFailures();
  NyDbObjectId none;
  EXPECT_FALSE(getWorkingMaterialIdByName(none, L"Oak(2)"));
}

TEST_F(MaterialServicesWithPalettes, LibraryMaterialsComeInToBeEditedAndDuplicatedAsCopies) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error)) << error;
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  std::wstring registerError;
  ASSERT_TRUE(
      manager->registerLibrary(14, Korb::fromUtf8((temp / "Sample.torvlib").string()), registerError));
  const std::vector<BrowserItem> items = manager->browserItems();
  ASSERT_GE(items.size(), 2u);

  // An empty name keeps the name of the library item, and a given one replaces it, as with Mine
  // below.
  IAssetInstance* added = addLibraryMaterialAndEdit(&items[0], L"");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(drawingMaterialNameOfAsset(added), items[0].name);
  IAssetInstance* named = addLibraryMaterialAndEdit(&items[1], L"Mine");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(drawingMaterialNameOfAsset(named), L"Mine");
  // One entry for each material added so far. The refused calls that follow come after this check.
  EXPECT_EQ(palettes.checkedFilters, (std::vector<int>{kInSceneAll, kInSceneAll}));
  EXPECT_EQ(addLibraryMaterialAndEdit(nullptr, L""), nullptr);
  // A real asset id and name, but no library at the path, so there is nothing to bring in.
  const BrowserItem missing{L"/no/such.torvlib", L"None", items[0].assetId, items[0].name, L""};
  EXPECT_EQ(addLibraryMaterialAndEdit(&missing, L""), nullptr);

  // An asset being edited from the library is duplicated as a copy of it; a drawing's own asset
  // comes from no library.
  IAssetInstance* edited = manager->library(items[0].libraryPath)->findAsset(items[0].assetId);
  // The copy is named after the edited asset with the text of resource 41119 added at the end.
  const std::wstring copyName =
      getLocalizedAssetName(edited) + staticResourceLibrary().loadResourceString(41119);
  IAssetInstance* copy = duplicateEditedMaterial(edited);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(drawingMaterialNameOfAsset(copy), copyName);
  EXPECT_EQ(duplicateEditedMaterial(added), nullptr);
  EXPECT_EQ(duplicateEditedMaterial(nullptr), nullptr);
  // Unregistered while the file still exists, since the temporary folder goes away at the end of
  // the test.
  manager->unregisterLibrary(Korb::fromUtf8((temp / "Sample.torvlib").string()));
}

TEST_F(MaterialServicesWithPalettes, SelectingByMaterialMakesThePickFirstSetOrSaysNoneUseIt) {
  IAssetInstance* oak = addAssetMaterial(L"Oak");
  IAssetInstance* unused = addAssetMaterial(L"Unused");
  addAssetMaterial(L"Other");
  const NyDbObjectId first = addBoxWith(L"Oak");
  // A box of another material between the two Oak boxes shows that the selection is picked by
  // material.
  addBoxWith(L"Other");
  const NyDbObjectId second = addBoxWith(L"Oak");
  Korb::Testkit::clearEvents();
  EXPECT_TRUE(selectObjectsWithMaterial(oak));
  EXPECT_EQ(Korb::pickFirstSelection(), (std::vector<NyDbObjectId>{first, second}));
  EXPECT_EQ(GetFocus(), nyedGetDrawingViewWindow());
  EXPECT_EQ(displayUpdates(), 1u);
  // The selection set used for the search must be released again, as the host counts those still
  // held.
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);

  // Finding no user is not a failure: the answer is true, a line says so, and the earlier
  // selection stays as it was.
  const std::wstring said = Korb::Testkit::printedBy([&] { EXPECT_TRUE(selectObjectsWithMaterial(unused)); });
  EXPECT_NE(said.find(L"No objects use the material \"Unused\"."), std::wstring::npos) << Korb::toUtf8(said);
  EXPECT_EQ(Korb::pickFirstSelection(), (std::vector<NyDbObjectId>{first, second}));
  const auto& events = Korb::Testkit::events();
  // After the printed line the command prompt is asked for again.
  EXPECT_NE(std::find(events.begin(), events.end(), L"ed.postCommandPrompt"), events.end());
  EXPECT_FALSE(selectObjectsWithMaterial(nullptr));
}

struct GoodbyeCase {
  const char* label;
  // Whose asset dies: that of an ordinary drawing material, that of the reserved ByLayer, or one
  // held by no material.
  enum Whose { kOrdinary, kByLayer, kLoose } whose;
  bool palettesForget;
};

class AssetGoodbye : public MaterialServicesWithPalettes, public testing::WithParamInterface<GoodbyeCase> {};

// The asset dies as its material takes another, or as a loose asset is deleted.
TEST_P(AssetGoodbye, RememberedMaterialsBecomeGlobalAndThePalettesLetGoOfDrawingAssets) {
  nydbSetAssetGoodbyeCB(&onAssetGoodbye);
  IAssetInstance* kept = addAssetMaterial(L"Kept");
  IAssetInstance* dying = nullptr;
  // Serves two cases: it is the asset that dies in the loose case and the source of the ByLayer
  // asset in the other.
  auto loose = std::make_unique<IAssetInstance>();
  NyDbObjectId holder;
  switch (GetParam().whose) {
    case GoodbyeCase::kOrdinary:
      dying = addAssetMaterial(L"Dying");
      holder = idOf(L"Dying");
      break;
    // The braces close ByLayer before it is opened for write again further down.
    case GoodbyeCase::kByLayer: {
      holder = drawing()->byLayerMaterial();
      NyDbObjectPointer<NyDbMaterial> byLayer(holder, NyDb::kForWrite);
      byLayer->setTorvMaterialData(loose.get(), false);
      dying = byLayer->getTorvMaterialData();
      break;
    }
    case GoodbyeCase::kLoose:
      dying = loose.get();
      break;
  }
  NyApDocument* mine = session.document();
  NyApDocument* other = nyDocManagerPtr()->newDocument();
  // The first document is made current again, as the new one may have taken its place.
  nyDocManagerPtr()->setCurDocument(mine);
  collection.rememberedMaterials()[mine] = dying;
  // Holds an asset that lives on, to show that only the entry of the dying asset changes.
  collection.rememberedMaterials()[other] = kept;
  if (GetParam().whose == GoodbyeCase::kLoose) {
    loose.reset();
  } else {
    NyDbObjectPointer<NyDbMaterial> material(holder, NyDb::kForWrite);
    IAssetInstance replacement;
    replacement.setName(L"Replacement");
    // Taking the replacement ends the asset held so far, and that is what calls the callback.
    material->setTorvMaterialData(&replacement, false);
  }
  // Checked first, because otherwise two null pointers would compare equal below.
  ASSERT_NE(getGlobalMaterialAsset(mine->database()), nullptr);
  EXPECT_EQ(collection.rememberedMaterials()[mine], getGlobalMaterialAsset(mine->database()));
  EXPECT_EQ(collection.rememberedMaterials()[other], kept);
  // The palettes hear of the ordinary material's asset only. For ByLayer and the loose asset the
  // remembered entry still becomes Global, but nothing is forgotten.
  EXPECT_EQ(palettes.forgotten,
            GetParam().palettesForget ? std::vector<IAssetInstance*>{dying} : std::vector<IAssetInstance*>{});
  // The map is keyed by document, so the entry is removed before its document closes.
  collection.rememberedMaterials().erase(other);
  nyDocManagerPtr()->closeDocument(other);
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetGoodbye,
                         testing::Values(GoodbyeCase{"drawingMaterial", GoodbyeCase::kOrdinary, true},
                                         GoodbyeCase{"byLayer", GoodbyeCase::kByLayer, false},
                                         GoodbyeCase{"looseAsset", GoodbyeCase::kLoose, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialServicesWithPalettes, PurgeMakesTheRememberedMaterialGlobal) {
  IAssetInstance* purged = addAssetMaterial(L"Purged");
  collection.rememberedMaterials()[session.document()] = purged;
  // This test registers no goodbye callback, so the purge has to replace the remembered asset
  // without that help.
  purgeUnusedMaterials();
  ASSERT_NE(getGlobalMaterialAsset(drawing()), nullptr);
  EXPECT_EQ(collection.rememberedMaterials()[session.document()], getGlobalMaterialAsset(drawing()));
}

}  // namespace
