// Materials dragged from the browser: the drag text and the clipboard record as read, the exported
// functions over them, and the drop target that applies a dragged material on the drawing view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dovrane.h"
#include "host/com/host_data_object.h"
#include "host/mtl/material_browser_model.h"
#include "host/mtl/material_library_setup.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "host/ui/drawing_view_drop.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/clipboard.h"
#include "hostapi/mtl/ui_core.h"
#include "hostapi/win/process.h"
#include "materials/material_browser_palette.h"
#include "materials/material_clipboard_record.h"
#include "materials/material_commands.h"
#include "materials/material_drop_target.h"
#include "materials/material_exports.h"
#include "materials/material_palettes_command.h"
#include "materials/material_services.h"
#include "materials/material_system.h"
#include "materials/material_utilities.h"

namespace {

constexpr const wchar_t* kLibrary = L"Korb Sample Materials";
constexpr const wchar_t* kBrick = L"Brick - Running Bond";

// Offers the text as a global memory block under the material drag format. With withZero false the
// block carries no closing zero, so a reader has to stop at the block's size instead.
CComPtr<IDataObject> dragData(const std::wstring& text, bool withZero = true) {
  return Korb::makeDataObject({{static_cast<CLIPFORMAT>(materialDragFormatId()),
                                Korb::wideTextBytes(text, withZero), TYMED_HGLOBAL}});
}

// Offers the bytes under the record format, as a stream unless another medium is asked for. A case
// passes TYMED_HGLOBAL to show that the medium counts as well as the format.
CComPtr<IDataObject> recordData(const std::string& bytes, DWORD media = TYMED_ISTREAM) {
  return Korb::makeDataObject({{static_cast<CLIPFORMAT>(materialRecordFormatId()), bytes, media}});
}

// The process id fills the first bytes and 0x5A the rest, so a wrong offset would yield a wrong
// id. The copy is bounded by the smaller of the two sizes: recordOf(77, 2) writes just half of the
// four-byte id and stays inside its string.
std::string recordOf(DWORD processId, size_t size = kMaterialClipboardRecordSize) {
  std::string bytes(size, '\x5A');
  std::memcpy(bytes.data(), &processId, std::min(size, sizeof processId));
  return bytes;
}

// Answers -1 when the dictionary cannot be opened, which no real count can equal. The tests
// compare counts before and after a step, since a new drawing may already hold materials of its
// own.
int materialCount(NyDbDatabase* database) {
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
  return materials ? static_cast<int>(materials->numEntries()) : -1;
}

// The members are destroyed in reverse order, so the session goes before the application object.
// TearDown runs before both, while the drawing still exists.
class MaterialDrag : public testing::Test {
 protected:
  // The sample library has to be registered before a drag text can find its materials. The fatal
  // assertion keeps the test body from running without it.
  void SetUp() override {
    setDovraneApp(&app_);
    Torvelin::UICore::CoreUIManager::Initialize(nullptr);
    std::wstring error;
    ASSERT_TRUE(Korb::Mtl::registerMaterialLibraryFile(Korb::Mtl::defaultMaterialLibrary(), error)) << error;
  }
  // The palettes go first, then the material system and the graphics kernel, all while the
  // application is still set. The pointer is cleared last, because app_ is destroyed soon
  // afterwards and would leave it dangling.
  void TearDown() override {
    deleteMaterialPalettesCommand();
    tearDownMaterialSystem();
    releaseMaterialGraphicsKernel();
    setDovraneApp(nullptr);
  }
  // Goes through the command, as a user would, so the palette objects are made on the way. The
  // results are dereferenced unchecked: a failure to open ends in a crash here and not in a null
  // return.
  Torvelin::MaterialUI::MaterialBrowser* openBrowser() {
    openMaterialBrowser();
    return materialPalettesCommand->browserPalette()->browser();
  }
  NyDbDatabase* drawing() const { return session_.document()->database(); }

  Dovrane app_;
  Korb::Testkit::HostSession session_;
};

// One drag text and the material it should give. An empty material means that the text has to be
// refused; the library is then not looked at.
struct DragTextCase {
  const char* name;
  std::wstring text;
  std::wstring library;  // empty: no material named
  std::wstring material;
};

class DragTexts : public MaterialDrag, public testing::WithParamInterface<DragTextCase> {};

TEST_P(DragTexts, OneEntryNamesOneMaterialOfARegisteredLibrary) {
  // The browser is opened first because a drag text gives nothing without it; the refusals below
  // would otherwise pass for the wrong reason.
  openBrowser();
  const DragTextCase& c = GetParam();
  const Torvelin::MaterialUI::MaterialInfo info = parseMaterialDragText(c.text);
  if (c.material.empty()) {
    EXPECT_TRUE(info.empty());
    // Leaves before the item is dereferenced, as a refused text has none.
    return;
  }
  ASSERT_NE(info.item, nullptr);
  EXPECT_EQ(info.item->libraryName, c.library);
  EXPECT_EQ(info.item->name, c.material);
}

// Each entry is valid by itself and 43 characters long, so many(5000) is a text of 215,000
// characters. It is refused for its number of entries; the comma at its end would do no harm, as
// the case SeparatorsAround shows.
std::wstring many(int entries) {
  std::wstring text;
  for (int i = 0; i < entries; ++i) text += L"Korb Sample Materials#Brick - Running Bond,";
  return text;
}

// Commas part the entries and empty ones do not count, so ",,X," holds one entry while "A#B,C#D"
// holds two and is refused. Within the entry the first # parts library from material: "Brick#x" is
// then looked up as a whole and not found. The library has to be given by its registered name, as
// the path to its file finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragTexts,
    testing::Values(
        DragTextCase{"LibraryAndMaterial", L"Korb Sample Materials#Brick - Running Bond", kLibrary, kBrick},
        DragTextCase{"SeparatorsAround", L",,Korb Sample Materials#Brick - Running Bond,", kLibrary, kBrick},
        DragTextCase{"NoMarkHasNoLibrary", L"Brick - Running Bond", L"", L""},
        DragTextCase{"SecondMarkStaysInTheMaterial", L"Korb Sample Materials#Brick#x", L"", L""},
        DragTextCase{"TwoEntries", L"A#B,C#D", L"", L""}, DragTextCase{"SeparatorsOnly", L",,,", L"", L""},
        DragTextCase{"Empty", L"", L"", L""},
        DragTextCase{"EndsWithMark", L"Korb Sample Materials#", L"", L""},
        DragTextCase{"ALibraryGivenAsAPath", L"/tmp/KorbMaterials.torvlib#Brick - Running Bond", L"", L""},
        DragTextCase{"ThousandsOfEntries", many(5000), L"", L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialDrag, ADragTextIsOnlyUnderstoodWhileTheBrowserExists) {
  EXPECT_TRUE(parseMaterialDragText(L"Korb Sample Materials#Brick - Running Bond").empty());
  // Both buffers start with old text, so the empty strings below show that they were really
  // written. The answer is still 0: a text that names nothing is not an error of the call.
  wchar_t name[8] = L"old";
  wchar_t description[8] = L"old";
  EXPECT_EQ(GetTessaraMaterialNameAndDesc(dragData(L"Korb Sample Materials#Brick - Running Bond"), name, 8,
                                          description, 8),
            0);
  EXPECT_STREQ(name, L"");
  EXPECT_STREQ(description, L"");
}

TEST_F(MaterialDrag, ATextWithoutItsZeroEndsAtTheBlocksEnd) {
  openBrowser();
  const Torvelin::MaterialUI::MaterialInfo info =
      getDraggedMaterial(dragData(L"Korb Sample Materials#Brick - Running Bond", false));
  ASSERT_NE(info.item, nullptr);
  EXPECT_EQ(info.item->name, kBrick);
  HGLOBAL odd = GlobalAlloc(GMEM_MOVEABLE, 3);  // one and a half characters
  // The bytes 41 00 make one two-byte character, A, and the last byte is half of another. The
  // length has to be rounded down to whole characters, which gives one, or the read would run past
  // the block.
  std::memcpy(GlobalLock(odd), "A\0B", 3);
  GlobalUnlock(odd);
  EXPECT_EQ(dragTextOfBlock(odd), L"A");
  // The block still belongs to the test after its text was read, so it is freed here.
  GlobalFree(odd);
  // Neither a missing data object nor one without the drag format is an error; both give the same
  // empty answer as an unknown name.
  EXPECT_TRUE(getDraggedMaterial(nullptr).empty());
  EXPECT_TRUE(getDraggedMaterial(Korb::makeDataObject({{1, "plain text", TYMED_HGLOBAL}})).empty());
}

TEST_F(MaterialDrag, NamesAndDescriptionsAreCutToTheirBuffersWithTheirZero) {
  openBrowser();
  CComPtr<IDataObject> data = dragData(L"Korb Sample Materials#Brick - Running Bond");
  // The capacity counts the closing zero. With 0 there is no room even for that and the buffer
  // stays as it was; 1 leaves an empty string; 5 leaves four characters, "Bric". The arrays hold
  // six, so a write beyond the capacity stays inside them and shows up in the comparison.
  for (int capacity : {0, 1, 5}) {
    wchar_t name[6] = L"xxxxx";
    wchar_t description[6] = L"xxxxx";
    EXPECT_EQ(GetTessaraMaterialNameAndDesc(data, name, capacity, description, capacity), 0);
    const std::wstring expected =
        capacity == 0 ? L"xxxxx" : std::wstring(kBrick).substr(0, size_t(capacity - 1));
    EXPECT_EQ(std::wstring(name), expected) << capacity;
  }
  wchar_t name[64];
  wchar_t description[8];
  // The answer 3 stands for a call that could not be carried out: no data object, no name buffer,
  // or a user interface manager that is shut down.
  EXPECT_EQ(GetTessaraMaterialNameAndDesc(nullptr, name, 64, description, 8), 3);
  EXPECT_EQ(GetTessaraMaterialNameAndDesc(data, nullptr, 64, description, 8), 3);
  // This comes last because the manager stays down for the rest of the test. The arguments are
  // those that succeeded above, so the changed answer comes from the shutdown alone.
  Torvelin::UICore::CoreUIManager::Uninitialize();
  EXPECT_EQ(GetTessaraMaterialNameAndDesc(data, name, 64, description, 8), 3);
}

TEST_F(MaterialDrag, PastingTwiceMakesTwoMaterialsAndAFailedPasteNamesNone) {
  openBrowser();
  CComPtr<IDataObject> data = dragData(L"Korb Sample Materials#Brick - Running Bond");
  const int before = materialCount(drawing());
  NyDbObjectId first;
  NyDbObjectId second;
  ASSERT_EQ(PasteTessaraMaterialInDB(&first, drawing(), data), 0);
  ASSERT_EQ(PasteTessaraMaterialInDB(&second, drawing(), data), 0);
  EXPECT_EQ(materialCount(drawing()), before + 2);
  NyDbObjectPointer<NyDbMaterial> copy(second, NyDb::kForRead);
  ASSERT_TRUE(copy);
  // The first paste took the plain name, so the second gets a number added to it. Pasting does not
  // reuse a material of the same name, unlike a drop on the drawing view.
  EXPECT_EQ(std::wstring(copy->name()), std::wstring(kBrick) + L"(1)");
  // The id starts out valid, so a null id afterwards proves that the failed paste cleared it. It
  // is set again before the locking failure for the same reason.
  NyDbObjectId none = first;
  EXPECT_EQ(PasteTessaraMaterialInDB(&none, drawing(), dragData(L"Korb Sample Materials#Nothing")), 3);
  EXPECT_TRUE(none.isNull());
  Korb::Testkit::failOperation(L"lockDocument");
  none = first;
  EXPECT_EQ(PasteTessaraMaterialInDB(&none, drawing(), data), 3);
  Korb::Testkit::clearFailures();
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(PasteTessaraMaterialInDB(&none, nullptr, data), 3);
  // Still two more than at the start: none of the three failed pastes left a material behind.
  EXPECT_EQ(materialCount(drawing()), before + 2);
}

// Adds materials with or without an asset of their own, to serve as source and target of a copy.
class AssetCopy : public MaterialDrag {
 protected:
  NyDbObjectId material(const wchar_t* name, bool withAsset) {
    torvelin::platform::assets::IAssetInstance asset;
    asset.setName(name);
    asset.setDescription(L"of the source");
    newDrawingMaterial(drawing(), name, L"", withAsset ? &asset : nullptr);
    NyDbObjectId id;
    EXPECT_TRUE(getMaterialIdByName(drawing(), id, name));
    return id;
  }
  // The text "(none)" keeps a material without asset data apart from one whose asset has an empty
  // name. The material itself is not checked, so the id has to be valid.
  static std::wstring assetName(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    const auto* asset = material->getTorvMaterialData();
    return asset != nullptr ? asset->name() : L"(none)";
  }
};

TEST_F(AssetCopy, TheTargetGetsACopyUnderTheNewNameAndNothingChangesOnFailure) {
  const NyDbObjectId source = material(L"Source", true);
  const NyDbObjectId bare = material(L"Bare", false);
  const NyDbObjectId target = material(L"Target", false);
  // Here 0 means failure and 1 success, the reverse of the paste function. Each call leaves out
  // one of the three arguments.
  EXPECT_EQ(NyMtCopyMaterialAssetInstance(nullptr, &source, &target), 0);
  EXPECT_EQ(NyMtCopyMaterialAssetInstance(L"Copied", nullptr, &target), 0);
  EXPECT_EQ(NyMtCopyMaterialAssetInstance(L"Copied", &source, nullptr), 0);
  Korb::Testkit::failOperation(L"lockDocument");
  EXPECT_EQ(NyMtCopyMaterialAssetInstance(L"Copied", &source, &target), 0);
  Korb::Testkit::clearFailures();
  // The target was made without an asset and yet one is read from it, bearing the material's own
  // name. "Copied" would mean that the refused calls had already written.
  EXPECT_EQ(assetName(target), L"Target") << "its channels, as they were";
  EXPECT_EQ(NyMtCopyMaterialAssetInstance(L"Copied", &source, &target), 1);
  EXPECT_EQ(assetName(target), L"Copied");
  EXPECT_EQ(assetName(source), L"Source");
  NyDbObjectPointer<NyDbMaterial> copied(target, NyDb::kForRead);
  EXPECT_EQ(copied->getTorvMaterialFlags(), 2);
  EXPECT_EQ(copied->getTorvMaterialData()->description(), L"of the source");
  // Closed before the next copy, so that the test holds no read access to the target while it is
  // written again.
  copied.close();
  // A material of channels alone gives the asset converted from them.
  EXPECT_EQ(NyMtCopyMaterialAssetInstance(L"From Bare", &bare, &target), 1);
  EXPECT_EQ(assetName(target), L"From Bare");
}

// How the record is offered and the status expected from reading it. Empty bytes stand for a data
// object without formats; failure names the host operation made to fail, or is null.
struct RecordCase {
  const char* name;
  bool withData;
  std::string bytes;
  DWORD media;
  const wchar_t* failure;
  int status;
};

class RecordStatuses : public MaterialDrag, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordStatuses, TheRecordIsReadOnlyWithItsProcessId) {
  const RecordCase& c = GetParam();
  CComPtr<IDataObject> data = c.bytes.empty() ? Korb::makeDataObject({}) : recordData(c.bytes, c.media);
  if (c.failure != nullptr) Korb::Testkit::failOperation(c.failure, 1);
  // Filled with 0xEE so that the zeros expected of an unreadable record have to come from the
  // reader. For a missing record or a missing data object the buffer's content is left unchecked.
  std::vector<unsigned char> buffer(kMaterialClipboardRecordSize, 0xEE);
  EXPECT_EQ(readClipboardMaterialRecord(buffer.data(), c.withData ? data.get() : nullptr), c.status);
  if (c.status == kRecordRead) {
    EXPECT_EQ(materialRecordProcessId(buffer.data()), 77u);
  } else if (c.status == kRecordUnreadable) {
    EXPECT_EQ(buffer, std::vector<unsigned char>(kMaterialClipboardRecordSize, 0));
  }
}

// The process id is the part that must arrive: four bytes are enough, two are not. A record that
// is offered but cannot be had as a stream is unreadable, which differs from a format that is not
// offered and from having no data object at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordStatuses,
    testing::Values(
        RecordCase{"Whole", true, recordOf(77), TYMED_ISTREAM, nullptr, kRecordRead},
        RecordCase{"OnlyTheProcessId", true, recordOf(77, 4), TYMED_ISTREAM, nullptr, kRecordRead},
        RecordCase{"TwoBytes", true, recordOf(77, 2), TYMED_ISTREAM, nullptr, kRecordUnreadable},
        RecordCase{"NotAsAStream", true, recordOf(77), TYMED_HGLOBAL, nullptr, kRecordUnreadable},
        RecordCase{"DataRefused", true, recordOf(77), TYMED_ISTREAM, L"dataObjectGetData", kRecordUnreadable},
        RecordCase{"NoRecord", true, "", TYMED_ISTREAM, nullptr, kRecordMissing},
        RecordCase{"NoDataObject", false, recordOf(77), TYMED_ISTREAM, nullptr, kRecordNoData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialDrag, TheClipboardsRecordIsReadOrTheClipboardIsRefused) {
  // Emptying and filling need the clipboard open, hence the fatal assertion. It is closed again
  // before the record is read back through it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardBytes(materialRecordFormatId(), recordOf(GetCurrentProcessId()));
  CloseClipboard();
  std::vector<unsigned char> buffer(kMaterialClipboardRecordSize);
  EXPECT_EQ(readMaterialRecordFromClipboard(buffer.data()), kRecordRead);
  EXPECT_EQ(materialRecordProcessId(buffer.data()), GetCurrentProcessId());
  // The record is still on the clipboard, so the changed status comes from the failed access
  // alone.
  Korb::Testkit::failOperation(L"OleGetClipboard", 1);
  EXPECT_EQ(readMaterialRecordFromClipboard(buffer.data()), kRecordNoClipboard);
}

// The state of a drag and the effect the target should answer on entering and on moving.
struct OverCase {
  const char* name;
  bool materialData;
  bool browser;
  bool dragging;
  DROPEFFECT effect;
};

class DragOver : public MaterialDrag, public testing::WithParamInterface<OverCase> {};

// A foreign format is passed on as not handled, so that other targets may take it. With the
// material format the browser decides: while it exists its dragging flag must be set, or the
// answer is none. Without a browser the format is enough.
TEST_P(DragOver, OnlyTheBrowsersOwnDragsAreTakenWhileItExists) {
  const OverCase& c = GetParam();
  if (c.browser) openBrowser()->model().dragging = c.dragging;
  CComPtr<IDataObject> data = c.materialData
                                  ? dragData(L"Korb Sample Materials#Brick - Running Bond")
                                  : Korb::makeDataObject({{1, Korb::wideTextBytes(L"plain"), TYMED_HGLOBAL}});
  COleDataObject wrapper;
  // FALSE leaves the reference with the smart pointer; with TRUE the wrapper would release it a
  // second time.
  wrapper.Attach(data, FALSE);
  CTessaraMaterialUiDropTarget target;
  EXPECT_EQ(target.OnDragEnter(nullptr, &wrapper, 0, CPoint(1, 1)), c.effect);
  EXPECT_EQ(target.OnDragOver(nullptr, &wrapper, 0, CPoint(1, 1)), c.effect);
  // A missing data object gives none and not "not handled", even where the case before it was a
  // foreign text.
  EXPECT_EQ(target.OnDragOver(nullptr, nullptr, 0, CPoint(1, 1)), DROPEFFECT_NONE);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragOver,
                         testing::Values(OverCase{"ForeignText", false, true, true, DROPEFFECT_NOT_HANDLED},
                                         OverCase{"TheBrowsersDrag", true, true, true, DROPEFFECT_COPY},
                                         OverCase{"AnotherSourcesDrag", true, true, false, DROPEFFECT_NONE},
                                         OverCase{"NoBrowser", true, false, false, DROPEFFECT_COPY}),
                         [](const auto& info) { return std::string(info.param.name); });

class MaterialDrop : public MaterialDrag {
 protected:
  // The sphere has a radius of 3, so the point {0, 0, 3} aimed at by the drops is its top.
  NyDbObjectId addSphere() {
    auto* solid = new NyDb3dSolid();
    solid->createSphere(3);
    return Korb::Examples::appendToModelSpace(*drawing(), solid);
  }
  // Rounds to the nearest pixel, as the cast alone would cut 10.6 down to 10 and could miss an
  // object by its edge.
  static POINT pixelOf(const NyGePoint3d& point) {
    NyGePoint2d pixel;
    EXPECT_TRUE(nygsWorldToWindowPixel(2, point, pixel));
    return {static_cast<LONG>(std::lround(pixel.x)), static_cast<LONG>(std::lround(pixel.y))};
  }
  // Goes from the entity to its material and then to the name. Empty means that the material could
  // not be opened; the entity is not checked.
  static std::wstring materialNameOf(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    NyDbObjectPointer<NyDbMaterial> material(entity->materialId(), NyDb::kForRead);
    return material ? std::wstring(material->name()) : L"";
  }
};

TEST_F(MaterialDrop, ALibraryMaterialDroppedOnAnObjectIsMadeOnceAndGiven) {
  const NyDbObjectId sphere = addSphere();
  openBrowser()->model().dragging = true;
  // The target has to be registered before the drag for the view to find it, and is removed at the
  // end because it belongs to the fixture's application.
  nyedAddDropTarget(app_.dropTarget());
  const int before = materialCount(drawing());
  const Korb::DropOutcome outcome = Korb::dragOntoDrawingView(
      dragData(L"Korb Sample Materials#Brick - Running Bond"), pixelOf({0, 0, 3}), 0);
  EXPECT_EQ(outcome.overEffect, DROPEFFECT_COPY);
  // The drop is settled in the extended handler. An answer other than -1 there keeps the framework
  // from calling the plain drop handler, which is why dropCalled stays false.
  EXPECT_EQ(outcome.dropExEffect, 1u);
  EXPECT_FALSE(outcome.dropCalled);
  EXPECT_EQ(materialCount(drawing()), before + 1);
  EXPECT_EQ(materialNameOf(sphere), kBrick);
  EXPECT_EQ(droppedMaterialAsset, nullptr);
  Korb::dragOntoDrawingView(dragData(L"Korb Sample Materials#Brick - Running Bond"), pixelOf({0, 0, 3}), 0);
  EXPECT_EQ(materialCount(drawing()), before + 1);  // matched, not made again
  nyedRemoveDropTarget(app_.dropTarget());
}

TEST_F(MaterialDrop, ADragNamingNoMaterialOrAForeignDropChangesNothing) {
  const NyDbObjectId sphere = addSphere();
  openBrowser()->model().dragging = true;
  const std::wstring before = materialNameOf(sphere);
  // Both carry the material format, so the drop is taken as handled, with 0, though nothing is
  // applied. The second holds 3000 valid entries and is refused for naming more than one.
  for (const auto& data : {dragData(L"Korb Sample Materials#Nothing"), dragData(many(3000))}) {
    COleDataObject wrapper;
    wrapper.Attach(data, FALSE);
    EXPECT_EQ(handleMaterialDrop(app_.dropTarget(), nullptr, &wrapper, CPoint(pixelOf({0, 0, 3}))), 0);
  }
  CComPtr<IDataObject> text = Korb::makeDataObject({{1, "x", TYMED_HGLOBAL}});
  COleDataObject foreign;
  foreign.Attach(text, FALSE);
  // -1 leaves the drop to the ordinary handling. It is the answer for a foreign format and for no
  // data at all.
  EXPECT_EQ(handleMaterialDrop(app_.dropTarget(), nullptr, &foreign, CPoint(1, 1)), -1);
  EXPECT_EQ(handleMaterialDrop(app_.dropTarget(), nullptr, nullptr, CPoint(1, 1)), -1);
  EXPECT_EQ(materialNameOf(sphere), before);
}

TEST_F(MaterialDrop, AnotherDrawingsMaterialIsCopiedInOrNothingIsApplied) {
  std::unique_ptr<NyDbDatabase> other(createSideDatabase());
  torvelin::platform::assets::IAssetInstance asset;
  asset.setName(L"Elsewhere");
  ASSERT_EQ(newDrawingMaterial(other.get(), L"Elsewhere", L"", &asset), 1);
  NyDbObjectId otherId;
  ASSERT_TRUE(getMaterialIdByName(other.get(), otherId, L"Elsewhere"));
  // info points at an asset inside this material, so the material is kept open while info is used.
  // Being declared after the side database, it is closed before that database is destroyed.
  NyDbObjectPointer<NyDbMaterial> otherMaterial(otherId, NyDb::kForRead);
  const Torvelin::MaterialUI::MaterialInfo info{otherMaterial->getTorvMaterialData(), nullptr};
  ensureMaterialUiInitialized();
  const int before = materialCount(drawing());
  Korb::Testkit::failOperation(L"lockDocument");
  // Without the lock nothing can be copied in, and the answer 0 says that there is nothing to
  // apply.
  EXPECT_EQ(materialToDrop(info).answer, 0);
  Korb::Testkit::clearFailures();
  EXPECT_EQ(materialCount(drawing()), before);
  const DroppedMaterial dropped = materialToDrop(info);
  EXPECT_EQ(dropped.answer, 1);
  // The asset to apply is the copy owned by the answer, not the one in the other drawing, so it
  // lasts as long as the answer does.
  EXPECT_EQ(dropped.asset, dropped.copy.get());
  EXPECT_EQ(materialCount(drawing()), before + 1);
  torvelin::platform::assets::IAssetInstance loose;
  // An asset that belongs to no drawing is told apart by -1 from one whose copying failed.
  EXPECT_EQ(materialToDrop({&loose, nullptr}).answer, -1);
}

// The guard runs its first function when made and its second when destroyed. Unwinding destroys it
// before the exception reaches the macro, so the global pointer is cleared and does not outlive
// the asset it pointed to.
TEST_F(MaterialDrop, TheDroppedAssetIsForgottenAlsoWhenTheAssignmentThrows) {
  torvelin::platform::assets::IAssetInstance asset;
  EXPECT_THROW(
      {
        const DropScopeGuard dropping([&] { droppedMaterialAsset = &asset; },
                                      [] { droppedMaterialAsset = nullptr; });
        EXPECT_EQ(droppedMaterialAsset, &asset);
        throw std::runtime_error("assignment failed");
      },
      std::runtime_error);
  EXPECT_EQ(droppedMaterialAsset, nullptr);
}

}  // namespace
