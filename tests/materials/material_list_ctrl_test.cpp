// The attach dialog's list: sorting by its material and layer columns, the detach icon's click and
// its tip.
#include "materials/material_list_ctrl.h"

#include <gtest/gtest.h>

#include "core/resource_string.h"
#include "host/mfc/list_view_model.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/text.h"

namespace {

// Drives a material list control through window messages and checks the rows, images and zones it
// is left with. The fixture builds a popup parent and a report list of four columns. Its helpers
// add rows, read a column back and click headers or the detach cell. A detachable row gets an
// image in column 2 and a zone over that cell. A detach click first places the pointer and then
// sends the notice to the parent, because the notice itself carries no position. Tip requests go
// to the list directly.
class MaterialList : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        parent_.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(list_.Create(WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 360, 200),
                             &parent_, 1150));
    list_.InsertColumn(0, L"", LVCFMT_LEFT, 1);
    list_.InsertColumn(1, L"Material", LVCFMT_LEFT, 150);
    list_.InsertColumn(2, L"", LVCFMT_LEFT, 40);
    list_.InsertColumn(3, L"Layer", LVCFMT_LEFT, 100);
    // Shown left to right, the columns are 3, 1, 2 and 0. The tests keep using the column indexes,
    // so a mix-up of index and shown position would show up here.
    int order[] = {3, 1, 2, 0};
    list_.SetColumnOrderArray(4, order);
  }
  void TearDown() override { list_.DestroyWindow(); }
  void addLayer(const wchar_t* material, const wchar_t* layer, bool detachable) {
    const int row = list_.GetItemCount();
    list_.InsertItem(LVIF_TEXT | LVIF_PARAM, row, L"", 0, 0, 0,
                     reinterpret_cast<LPARAM>(new MaterialRowData{material, layer}));
    list_.SetItemText(row, 1, material);
    list_.SetItemText(row, 3, layer);
    if (!detachable) return;
    list_.SetItem(row, 2, LVIF_IMAGE, nullptr, 0, 0, 0, 0);
    CRect cell;
    // The bounds exist only once the row is inserted, and they are in client coordinates of the
    // list.
    list_.GetSubItemRect(row, 2, LVIR_BOUNDS, cell);
    list_.addDetachZone(cell, row);
  }
  std::vector<std::wstring> column(int index) const {
    std::vector<std::wstring> texts;
    for (int row = 0; row < list_.GetItemCount(); ++row)
      texts.push_back(list_.GetItemText(row, index).GetString());
    return texts;
  }
  void clickColumnHeader(int column) {
    ASSERT_TRUE(Korb::clickHeaderItem(list_.GetHeaderCtrl()->m_hWnd, column));
  }
  // The pointer on the middle of the detach cell of the row (or `dx` pixels right of the cell).
  void pointAtDetach(int row, int dx = 0) {
    CRect cell;
    list_.GetSubItemRect(row, 2, LVIR_BOUNDS, cell);
    // The offset counts from the middle of the cell. Column 2 is 40 wide, so a dx of 60 lands 40
    // pixels past its right edge.
    POINT at{(cell.left + cell.right) / 2 + dx, (cell.top + cell.bottom) / 2};
    ClientToScreen(list_.m_hWnd, &at);
    SetCursorPos(at.x, at.y);
  }
  void clickDetach(int row, int dx = 0) {
    pointAtDetach(row, dx);
    NMITEMACTIVATE notice;
    notice.hdr = {list_.m_hWnd, UINT_PTR(1150), NM_CLICK};
    // The notice goes to the parent, as a real one would, and MFC reflects it to the list named in
    // hwndFrom.
    parent_.SendMessage(WM_NOTIFY, 1150, reinterpret_cast<LPARAM>(&notice));
  }

  // Declared first, so the host is up before the windows are built and goes away after them.
  Korb::Testkit::HostSession session_{false};
  CWnd parent_;
  CMaterialListCtrl list_;
};

TEST_F(MaterialList, TheFirstClickSortsDescendingTheNextAscendingByCodeUnits) {
  addLayer(L"b", L"L1", true);
  addLayer(L"A", L"L2", true);
  addLayer(L"a", L"L3", true);
  clickColumnHeader(1);
  // By code unit A is 0x41, a is 0x61 and b is 0x62, so descending gives b, a, A. A sort that
  // ignored case would tie the last two.
  EXPECT_EQ(column(1), (std::vector<std::wstring>{L"b", L"a", L"A"}));
  clickColumnHeader(1);
  EXPECT_EQ(column(1), (std::vector<std::wstring>{L"A", L"a", L"b"}));
  // A change of column starts again with descending order, whatever the direction of the previous
  // column.
  clickColumnHeader(3);
  EXPECT_EQ(column(3), (std::vector<std::wstring>{L"L3", L"L2", L"L1"}));
  // Columns 0 and 2 do not sort: the rows stay put and the remembered sort column is still 3.
  for (const int other : {0, 2}) {
    clickColumnHeader(other);
    EXPECT_EQ(column(3), (std::vector<std::wstring>{L"L3", L"L2", L"L1"}));
  }
  EXPECT_EQ(list_.sortColumn(), 3);
}

TEST_F(MaterialList, AClickOnTheDetachIconGivesTheLayerTheGlobalMaterialOnce) {
  addLayer(L"Brick", L"Walls", true);
  addLayer(L"Global", L"0", false);
  list_.setGlobalImageIndex(4);
  clickDetach(0);
  // The cell shows the reserved name, while the row data stores the plain word Global.
  EXPECT_EQ(column(1)[0], nydbGetReservedString(NyDb::kGlobal, true));
  EXPECT_EQ(reinterpret_cast<MaterialRowData*>(list_.GetItemData(0))->first, L"Global");
  EXPECT_TRUE(list_.detachZones().empty());
  LVITEMW item;
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  item.iSubItem = 1;
  list_.GetItem(&item);
  EXPECT_EQ(item.iImage, 4);
  item.iSubItem = 2;
  list_.GetItem(&item);
  // A negative image index means the detach icon is gone from the cell, as its zone is from the
  // list.
  EXPECT_LT(item.iImage, 0);
}

TEST_F(MaterialList, AClickBesideTheIconChangesNothing) {
  addLayer(L"Brick", L"Walls", true);
  clickDetach(0, 60);
  EXPECT_EQ(column(1)[0], L"Brick");
  EXPECT_EQ(list_.detachZones().size(), 1u);
}

// The tip text the list gives for the pointer at the client point, asked in the wide or ANSI form.
struct TipAnswer {
  std::wstring wide;
  std::string ansi;
};

TEST_F(MaterialList, TheDetachTipShowsOverAZoneOnly) {
  addLayer(L"Brick", L"Walls", true);
  addLayer(L"Global", L"0", false);
  const auto ask = [&](int row) {
    pointAtDetach(row);
    TipAnswer answer;
    NMTTDISPINFOW wide;
    wide.hdr = {parent_.m_hWnd, 0, TTN_NEEDTEXTW};
    list_.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    answer.wide = wide.szText;
    NMTTDISPINFOA ansi;
    ansi.hdr = {parent_.m_hWnd, 0, TTN_NEEDTEXTA};
    list_.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ansi));
    answer.ansi = ansi.szText;
    return answer;
  };
  const TipAnswer zone = ask(0);
  EXPECT_EQ(zone.wide, resourceString(1899));
  EXPECT_FALSE(zone.wide.empty());
  // The szText buffer of a tip request holds 80 characters with the terminator, so a longer tip is
  // cut. The next check therefore compares a prefix only.
  EXPECT_LE(zone.ansi.size(), 79u);
  EXPECT_EQ(zone.ansi, Korb::toUtf8(zone.wide).substr(0, zone.ansi.size()));
  const TipAnswer none = ask(1);
  EXPECT_TRUE(none.wide.empty());
  EXPECT_TRUE(none.ansi.empty());
}

TEST_F(MaterialList, ARequestOfTheListsOwnWindowToolIsLeftAlone) {
  addLayer(L"Brick", L"Walls", true);
  pointAtDetach(0);
  NMTTDISPINFOW request;
  request.hdr = {list_.m_hWnd, 0, TTN_NEEDTEXTW};
  // The pointer is over a zone, so it is this flag, with the list as the sender, that must keep
  // the handler from writing the text.
  request.uFlags = TTF_IDISHWND;
  wcscpy(request.szText, L"kept");
  list_.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
  EXPECT_EQ(std::wstring(request.szText), L"kept");
}

}  // namespace
