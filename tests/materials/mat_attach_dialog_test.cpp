// The material attach dialog: its lists and columns, drags onto layers, detach clicks, Apply and
// Cancel, and what it asks of the host dialog and the lists.
#include "materials/mat_attach_dialog.h"

#include <gtest/gtest.h>

#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "host/mfc/host_dpi.h"
#include "host/mfc/list_view_model.h"
#include "host/mfc/list_view_pointer.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/mfc/pointer.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/asset_library.h"
#include "materials/material_utilities.h"

namespace {

using Korb::Testkit::DialogUser;
using Korb::Testkit::UiDriver;

// Tests fill the drawing, open the dialog modally through run() and then read the drawing again to
// see what was written.
class MatAttach : public testing::Test {
 protected:
  // The app is reached through a global pointer, set before a dialog runs. The asset library's
  // cache goes to a folder inside the test's own temporary one, created first.
  void SetUp() override {
    setDovraneApp(&app);
    std::filesystem::create_directory(temp / "cache");
    torvelin::platform::assets::GetIAssetLibraryManager()->setCacheFolder(temp.hostPath("cache"));
  }
  // These settings live outside the fixture and would leak into the next test: injected failures,
  // the localized name and the app pointer, which would dangle once the member is destroyed.
  void TearDown() override {
    Korb::Testkit::clearFailures();
    nydbSetLocalizedReservedString(NyDb::kGlobal, L"");
    setDovraneApp(nullptr);
  }
  NyDbDatabase* drawing() const { return session.document()->database(); }

  // The material is closed before its id is looked up by name. Left open for writing it could not
  // be opened by the dialog and would take no row. Names must be unique within a test, as the
  // lookup knows nothing else.
  NyDbObjectId addMaterial(const std::wstring& name, NyCmEntityColor colour) {
    auto* material = new NyDbMaterial();
    material->setName(name.c_str());
    material->setDiffuseColor(colour);
    EXPECT_EQ(addMaterialToDictionary(drawing(), material), 1);
    material->close();
    NyDbObjectId id;
    getWorkingMaterialIdByName(id, name.c_str());
    return id;
  }
  // The record is closed explicitly and the table when its pointer leaves the scope, so the dialog
  // finds both free to open.
  NyDbObjectId addLayer(const wchar_t* name, const NyDbObjectId& material) {
    NyDbObjectPointer<NyDbLayerTable> layers(drawing()->layerTableId(), NyDb::kForWrite);
    auto* layer = new NyDbLayerTableRecord();
    layer->setName(name);
    layer->setMaterialId(material);
    NyDbObjectId id;
    EXPECT_EQ(layers->add(id, layer), Korb::eOk);
    layer->close();
    return id;
  }
  // Reads the drawing and not the dialog's list, so it shows what Apply really wrote.
  NyDbObjectId layerMaterial(const NyDbObjectId& layer) const {
    NyDbObjectPointer<NyDbLayerTableRecord> record(layer, NyDb::kForRead);
    return record->materialId();
  }
  // Runs the dialog; `inside` sees it open and answers it.
  int run(const std::function<void(CMatAttachDlg&, DialogUser&)>& inside) {
    // Stays in force for the whole function, so the dialog's template and icons are looked up in
    // this library.
    const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
    CMatAttachDlg dialog;
    bool ran = false;
    // DoModal() returns only when the dialog has closed, so the callback must be registered before
    // it. `inside` has to end by pressing a button that closes the dialog.
    UiDriver::instance().answerDialog([&](DialogUser& user) {
      ran = true;
      inside(dialog, user);
    });
    const int answer = int(dialog.DoModal());
    // Without this check a dialog that never opened would skip all checks in `inside` unnoticed.
    EXPECT_TRUE(ran);
    return answer;
  }
  static CMaterialListCtrl& list(DialogUser& user, int id) {
    // FromHandle() returns the dialog's own control object only for a window attached to one;
    // otherwise it makes a temporary CWnd, for which this cast would be wrong. Pass only the ids
    // of the two lists.
    return *static_cast<CMaterialListCtrl*>(CWnd::FromHandle(user.control(id)));
  }
  // The index is the column's own number, not its place on the screen; the layer list shows column
  // 3 first.
  static std::vector<std::wstring> column(CListCtrl& list, int index) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
      texts.push_back(list.GetItemText(row, index).GetString());
    return texts;
  }
  static int image(CListCtrl& list, int row, int column) {
    LVITEMW item;
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    // Preset to -1, the value for no image, so a cell the list gives no answer for counts as one
    // without an icon.
    item.iImage = -1;
    list.GetItem(&item);
    return item.iImage;
  }

  Korb::Testkit::HostSession session;
  Korb::Testkit::TempFolder temp;
  Dovrane app;
};

TEST_F(MatAttach, ADrawingOfTheReservedMaterialsListsGlobalUnderItsLocalizedName) {
  // Set before the dialog opens, since the rows are already filled when `inside` looks at them.
  nydbSetLocalizedReservedString(NyDb::kGlobal, L"Global (lokal)");
  run([&](CMatAttachDlg&, DialogUser& user) {
    CMaterialListCtrl& materials = list(user, CMatAttachDlg::kMaterialListId);
    EXPECT_EQ(column(materials, 1), std::vector<std::wstring>{L"Global (lokal)"});
    // Image 0 is the detach icon and the swatches follow it, so Global's swatch, the first one, is
    // 1.
    EXPECT_EQ(image(materials, 0, 0), 1);
    CMaterialListCtrl& layers = list(user, CMatAttachDlg::kLayerListId);
    EXPECT_EQ(column(layers, 3), std::vector<std::wstring>{L"0"});
    EXPECT_EQ(column(layers, 1), std::vector<std::wstring>{L"Global (lokal)"});
    // A layer that already has Global has nothing to detach: no icon and no click zone.
    EXPECT_LT(image(layers, 0, 2), 0);
    EXPECT_TRUE(layers.detachZones().empty());
    user.press(CMatAttachDlg::kCancelId);
  });
}

TEST_F(MatAttach, ColumnsShareTheListsWidthsAndLayersShowTheirMaterials) {
  const NyDbObjectId brick = addMaterial(L"Brick", NyCmEntityColor(204, 64, 51));
  addLayer(L"Walls", brick);
  run([&](CMatAttachDlg& dialog, DialogUser& user) {
    CMaterialListCtrl& layers = list(user, CMatAttachDlg::kLayerListId);
    CRect client;
    layers.GetClientRect(&client);
    // Integer division leaves a remainder, which column 2 takes up so that the four widths add up
    // to the client width. For a client of 200 a sixth is 33, and the columns are 1 + 99 + 34 + 66
    // = 200.
    const int sixth = client.Width() / 6;
    EXPECT_EQ(layers.GetColumnWidth(0), 1);
    EXPECT_EQ(layers.GetColumnWidth(1), 3 * sixth);
    EXPECT_EQ(layers.GetColumnWidth(2), client.Width() - 5 * sixth - 1);
    EXPECT_EQ(layers.GetColumnWidth(3), 2 * sixth);
    int order[4] = {};
    layers.GetColumnOrderArray(order, 4);
    // From left to right: the layer's name, its material, the detach icon, and last the one pixel
    // wide column 0.
    EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(column(layers, 3), (std::vector<std::wstring>{L"0", L"Walls"}));
    EXPECT_EQ(column(layers, 1), (std::vector<std::wstring>{L"Global", L"Brick"}));
    EXPECT_EQ(image(layers, 1, 1), 2);  // Brick's swatch
    EXPECT_EQ(image(layers, 1, 2), 0);  // the detach icon
    // Row 0 is layer 0 with Global, so only Walls has a zone.
    ASSERT_EQ(layers.detachZones().size(), 1u);
    EXPECT_EQ(layers.detachZones()[0].row, 1);
    EXPECT_EQ(dialog.imageList().GetImageCount(), 3);
    user.press(CMatAttachDlg::kCancelId);
  });
}

// One drop and what it must leave behind. The Walls layer starts with Brick, so its row has the
// detach icon, image 0, and the list has one zone; -1 in detachImage means the icon is gone.
struct DragCase {
  const char* name;
  const wchar_t* dragged;
  int target;            // the control the row is dropped on
  const wchar_t* onto;   // its row, or none
  bool secondSelected;   // another material row selected too
  const wchar_t* shown;  // the Walls row's material afterwards
  int detachImage;       // the Walls row's column 2 image afterwards
  // Zones of the whole layer list. The expected values show that a drop of Global leaves the
  // existing zone in the list, while a drop of Gold adds a second one.
  std::size_t zones;
};

class MatAttachDrag : public MatAttach, public testing::WithParamInterface<DragCase> {};

// Each case is checked twice: in the open dialog, and in the drawing after Apply.
TEST_P(MatAttachDrag, ADropOnALayerRowChangesOnlyThatRow) {
  const DragCase& c = GetParam();
  const NyDbObjectId brick = addMaterial(L"Brick", NyCmEntityColor(204, 64, 51));
  addMaterial(L"Gold", NyCmEntityColor(230, 180, 40));
  const NyDbObjectId walls = addLayer(L"Walls", brick);
  run([&](CMatAttachDlg&, DialogUser& user) {
    CMaterialListCtrl& materials = list(user, CMatAttachDlg::kMaterialListId);
    CMaterialListCtrl& layers = list(user, CMatAttachDlg::kLayerListId);
    HWND target = user.control(c.target);
    const int from = Korb::listViewRowWithText(materials.m_hWnd, c.dragged);
    const int onto = c.onto != nullptr ? Korb::listViewRowWithText(target, c.onto) : -1;
    if (c.secondSelected) {
      // Any row other than the dragged one will do: row 0, or row 1 when the dragged row is itself
      // the first.
      ASSERT_TRUE(Korb::clickListView(materials.m_hWnd, from == 0 ? 1 : 0, false, false, false));
      materials.SetItemState(from, LVIS_SELECTED, LVIS_SELECTED);
      // The drag's own click would clear the other row: it begins from a row already selected.
      NMLISTVIEW notice;
      // The drag is played by hand from here: the list's begin-drag notice, one mouse move and the
      // release, all sent to the dialog itself.
      notice.hdr = {materials.m_hWnd, UINT_PTR(CMatAttachDlg::kMaterialListId), LVN_BEGINDRAG};
      notice.iItem = from;
      user.dialog()->attached->SendMessage(WM_NOTIFY, CMatAttachDlg::kMaterialListId,
                                           reinterpret_cast<LPARAM>(&notice));
      POINT at;
      // The mouse messages below carry a zero position, so the drop point has to come from the
      // cursor. The cell point is in the target's client coordinates and SetCursorPos() takes
      // screen coordinates, hence the conversion.
      Korb::listViewCellPoint(target, onto, 0, at);
      ClientToScreen(target, &at);
      SetCursorPos(at.x, at.y);
      user.dialog()->attached->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
      user.dialog()->attached->SendMessage(WM_LBUTTONUP, 0, 0);
    } else {
      ASSERT_TRUE(Korb::dragListViewRow(materials.m_hWnd, from, target, onto));
    }
    const int row = Korb::listViewRowWithText(layers.m_hWnd, L"Walls");
    EXPECT_EQ(layers.GetItemText(row, 1).GetString(), std::wstring(c.shown));
    EXPECT_EQ(image(layers, row, 2), c.detachImage);
    EXPECT_EQ(layers.detachZones().size(), c.zones);
    // The drag must release the mouse capture however it ends, also when the drop changed nothing;
    // otherwise later clicks would still go to the dialog.
    EXPECT_EQ(GetCapture(), nullptr);
    user.press(CMatAttachDlg::kApplyId);
  });
  // The expected id is found by name, so the cases that refuse the drop check that the layer still
  // has Brick.
  NyDbObjectId shown;
  getWorkingMaterialIdByName(shown, c.shown);
  EXPECT_EQ(layerMaterial(walls), shown);
}

// The first two cases drop on a layer row and change it. The other three must leave Brick in
// place: a drop on the material list, one on a control that is neither list, and a drag with two
// materials selected.
INSTANTIATE_TEST_SUITE_P(
    Drops, MatAttachDrag,
    testing::Values(DragCase{"GlobalTakesTheIconAway", L"Global", 1150, L"Walls", false, L"Global", -1, 1},
                    DragCase{"AnotherMaterialAddsAZone", L"Gold", 1150, L"Walls", false, L"Gold", 0, 2},
                    DragCase{"OntoTheMaterialListItself", L"Gold", 1154, L"Brick", false, L"Brick", 0, 1},
                    DragCase{"OutsideBothLists", L"Gold", 1152, nullptr, false, L"Brick", 0, 1},
                    DragCase{"TwoRowsSelected", L"Gold", 1150, L"Walls", true, L"Brick", 0, 1}),
    [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(MatAttach, ADetachClickAndApplyGiveTheLayerGlobal) {
  const NyDbObjectId brick = addMaterial(L"Brick", NyCmEntityColor(204, 64, 51));
  const NyDbObjectId walls = addLayer(L"Walls", brick);
  // A second layer with the same material shows that the detach follows the clicked row and not
  // the material.
  const NyDbObjectId roof = addLayer(L"Roof", brick);
  run([&](CMatAttachDlg&, DialogUser& user) {
    EXPECT_TRUE(user.clickCell(CMatAttachDlg::kLayerListId, L"Walls", 2));
    user.press(CMatAttachDlg::kApplyId);
  });
  EXPECT_EQ(layerMaterial(walls), drawing()->globalMaterial());
  EXPECT_EQ(layerMaterial(roof), brick);
}

TEST_F(MatAttach, CancelAndARefusedLockWriteNothing) {
  const NyDbObjectId brick = addMaterial(L"Brick", NyCmEntityColor(204, 64, 51));
  const NyDbObjectId walls = addLayer(L"Walls", brick);
  // Cancel runs first, because the injected lock failure stays on until TearDown clears it.
  // Neither pass may change Walls, so the second finds the same Brick row with its icon to click.
  for (const bool refuseLock : {false, true}) {
    if (refuseLock) Korb::Testkit::failOperation(L"lockDocument");
    const int answer = run([&](CMatAttachDlg&, DialogUser& user) {
      user.clickCell(CMatAttachDlg::kLayerListId, L"Walls", 2);
      user.press(refuseLock ? CMatAttachDlg::kApplyId : CMatAttachDlg::kCancelId);
    });
    // With the lock refused, Apply still closes the dialog with IDOK. The return value does not
    // tell whether anything was written; only the drawing does.
    EXPECT_EQ(answer, refuseLock ? IDOK : IDCANCEL);
    EXPECT_EQ(layerMaterial(walls), brick);
  }
}

TEST_F(MatAttach, AMaterialThatCannotBeOpenedTakesNoRowAndTheOthersKeepTheirSwatches) {
  addMaterial(L"Red", NyCmEntityColor(220, 20, 20));
  const NyDbObjectId held = addMaterial(L"Held", NyCmEntityColor(20, 220, 20));
  addMaterial(L"Blue", NyCmEntityColor(20, 20, 220));
  // Held stays open for writing until the end of the test, so the dialog cannot open it while it
  // fills its lists.
  NyDbObjectPointer<NyDbMaterial> writing(held, NyDb::kForWrite);
  ASSERT_EQ(writing.openStatus(), Korb::eOk);
  run([&](CMatAttachDlg& dialog, DialogUser& user) {
    CMaterialListCtrl& materials = list(user, CMatAttachDlg::kMaterialListId);
    EXPECT_EQ(column(materials, 1), (std::vector<std::wstring>{L"Global", L"Red", L"Blue"}));
    // Blue is in row 2 and has image 3: the detach icon is 0, Global 1 and Red 2. Held takes
    // neither a row nor an image; a number reserved for it would shift Blue's swatch to 4.
    EXPECT_EQ(image(materials, 2, 0), 3);
    EXPECT_EQ(dialog.imageList().GetImageCount(), 4);
    // Image 3 is Blue's swatch: its middle is blue.
    HICON icon = ImageList_GetIcon(dialog.imageList(), 3, ILD_NORMAL);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap;
    GetObject(info.hbmColor, sizeof bitmap, &bitmap);
    // Four bytes for each pixel at 32 bits, so the rows need no padding.
    std::vector<std::uint8_t> pixels(std::size_t(bitmap.bmWidth) * bitmap.bmHeight * 4);
    BITMAPINFO asked{};
    asked.bmiHeader.biWidth = bitmap.bmWidth;
    // A negative height asks for the rows from the top down.
    asked.bmiHeader.biHeight = -bitmap.bmHeight;
    asked.bmiHeader.biBitCount = 32;
    GetDIBits(nullptr, info.hbmColor, 0, UINT(bitmap.bmHeight), pixels.data(), &asked, DIB_RGB_COLORS);
    // Row times width plus column, times four bytes: in a 32 x 32 bitmap the middle is (16 * 32 +
    // 16) * 4 = 2112.
    const std::uint8_t* middle =
        &pixels[(std::size_t(bitmap.bmHeight / 2) * bitmap.bmWidth + bitmap.bmWidth / 2) * 4];
    // The bytes run blue, green, red. Blue's own colour has 220 against 20, a difference of 200,
    // so a margin of 60 leaves room for shading, while Red's swatch would fail.
    EXPECT_GT(middle[0], middle[2] + 60);
    // GetIconInfo() makes copies of both bitmaps that belong to the caller, as does the icon from
    // the image list.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    user.press(CMatAttachDlg::kCancelId);
  });
}

TEST_F(MatAttach, ALongNameWidensTheMaterialColumn) {
  addMaterial(std::wstring(40, L'M'), NyCmEntityColor(120, 120, 120));
  run([&](CMatAttachDlg&, DialogUser& user) {
    // The exact width is pinned for a name of 40 letters, so a change to how the text is measured
    // or padded shows up here.
    EXPECT_EQ(list(user, CMatAttachDlg::kMaterialListId).GetColumnWidth(1), 356);
    user.press(CMatAttachDlg::kCancelId);
  });
}

TEST_F(MatAttach, TheDialogAsksForItsResizeRulesListSettingsAndHelp) {
  run([&](CMatAttachDlg& dialog, DialogUser& user) {
    // Compared as a whole list of control id, flags and percent: a missing, added or reordered
    // rule fails too.
    const std::vector<std::tuple<UINT, UINT, int>> expected = {
        {1154, 16, 50}, {1154, 32, 100}, {1150, 1, 50},  {1150, 16, 50},  {1150, 32, 100}, {1152, 1, 50},
        {20003, 1, 50}, {20003, 2, 100}, {20004, 1, 50}, {20004, 2, 100}, {1153, 1, 50},   {1153, 2, 100}};
    std::vector<std::tuple<UINT, UINT, int>> rules;
    for (const NyUiResizeRule& rule : dialog.GetResizeRules())
      rules.emplace_back(rule.controlId, rule.flags, rule.percent);
    EXPECT_EQ(rules, expected);
    for (const int id : {CMatAttachDlg::kLayerListId, CMatAttachDlg::kMaterialListId}) {
      CMaterialListCtrl& control = list(user, id);
      // All three bits of the mask, 0x400, 0x20 and 0x2, must be set; further styles are allowed.
      EXPECT_EQ(control.GetExtendedStyle() & 0x422u, 0x422u);
      EXPECT_EQ(control.GetHoverTime(), 100u);
      EXPECT_TRUE(control.ToolTipsEnabled());
    }
    EXPECT_EQ(std::wstring(dialog.GetHelpTag().GetString()), L"MaterialAttachmentOptionsDialog");
    EXPECT_EQ(std::wstring(dialog.GetContextHelpPrefix().GetString()), L"MTRL");
    EXPECT_EQ(std::wstring(dialog.GetDialogName().GetString()), L"Material::MatAttachDialog");
    EXPECT_NE(user.control(CMatAttachDlg::kSizeGripId), nullptr);
    user.press(CMatAttachDlg::kCancelId);
  });
}

TEST_F(MatAttach, IconsFollowTheDisplaysScale) {
  // The scale is a setting of the whole host, so the value found here is put back after the dialog
  // has closed.
  const UINT kept = Korb::hostDpi();
  Korb::setHostDpi(144);
  run([&](CMatAttachDlg& dialog, DialogUser& user) {
    // 144 is one and a half times the usual 96 dots per inch, so 48 pixels correspond to 32 at
    // normal scale.
    EXPECT_EQ(dialog.iconSize().cx, 48);
    EXPECT_EQ(dialog.iconSize().cy, 48);
    int width = 0;
    int height = 0;
    // The image list must have the scaled size as well, or its pictures would not match the size
    // the dialog reports.
    ImageList_GetIconSize(dialog.imageList(), &width, &height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(dialog.imageList().GetImageCount(), 2);  // the detach icon and Global's swatch
    user.press(CMatAttachDlg::kCancelId);
  });
  Korb::setHostDpi(kept);
}

}  // namespace
