// The light list's control: which lights it lists, its icons, its sort and header, the update of one
// row, and clicks that hit no row.
#include "lighting/light_list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mfc/list_view_model.h"
#include "host/mfc/tool_tip_filter.h"
#include "host/testkit/case_printer.h"
#include "hostapi/ed/long_transaction.h"
#include "tests/lighting/light_list_test_support.h"

namespace {

using namespace LightListTest;

class LightListCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.loadModule(L"NySceneOE.dbx"));
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 400), nullptr, 0));
    // The width of 200 is what the column tests at the end reckon with; a change here changes
    // their expected numbers.
    ASSERT_TRUE(list_.Create(WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                             CRect(0, 0, 200, 300), &parent_, 2063));
    // The setup works on the list's window, so it comes after Create.
    list_.InitList();
  }
  // Each row as its icon and name: "1:Spot".
  std::vector<std::wstring> rows() const {
    std::vector<std::wstring> shown;
    for (int row = 0; row < list_.GetItemCount(); ++row) {
      LVITEMW item;
      item.mask = LVIF_IMAGE;
      item.iItem = row;
      list_.GetItem(&item);
      shown.push_back(std::to_wstring(item.iImage) + L":" + list_.GetItemText(row, 1).GetString());
    }
    return shown;
  }
  // Column 0 holds the type icon and column 1 the name. The click goes through the header like a
  // user's, so the sort and the arrow are both exercised.
  void clickHeader(int column) { ASSERT_TRUE(Korb::clickHeaderItem(list_.header().m_hWnd, column)); }

  Korb::Testkit::HostSession host_;
  CWnd parent_;
  CLightListCtrl list_;
};

TEST_F(LightListCtrlTest, OnlyModelSpaceLightsAreListedEachWithTheIconOfItsType) {
  addLight(NyDbLight::kSpotLight, L"b-spot");
  addLight(NyDbLight::kDistantLight, L"d-sun");
  addLight(NyDbLight::kWebLight, L"c-web");
  addLight(NyDbLight::kPointLight, L"a-point");
  addLight(NyDbLight::kPointLight, L"in-block", blockNamed(L"LAMPS"));
  addLight(NyDbLight::kPointLight, L"on-paper", blockNamed(L"*Paper_Space"));
  list_.FillLights();
  // The leading letters make the name order differ from both the order of adding and the order of
  // the icons, so the list cannot look sorted by chance. The lights in a block and on paper are
  // left out.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"1:a-point", L"2:b-spot", L"3:c-web", L"0:d-sun"}));
  EXPECT_EQ(Korb::headerSortArrow(list_.header().m_hWnd, 1), HDF_SORTUP);
  EXPECT_EQ(CLightListCtrl::ImageIndexOfType(7), 1);  // an unknown kind shows as a point light
}

TEST_F(LightListCtrlTest, DuringAReferenceEditOnlyTheLightsOfTheWorkSetAreListed) {
  const NyDbObjectId edited = addLight(NyDbLight::kPointLight, L"edited");
  const NyDbObjectId removed = addLight(NyDbLight::kPointLight, L"removed");
  const NyDbObjectId secondary = addLight(NyDbLight::kPointLight, L"secondary");
  addLight(NyDbLight::kPointLight, L"outside");
  NyDbLongTransaction edit(1);
  edit.addToWorkSet(edited);
  // The two flags mark an entry as removed from the work set and as secondary. Such entries are
  // skipped, and so is the null id added below.
  edit.addToWorkSet(removed, true);
  edit.addToWorkSet(secondary, false, true);
  edit.addToWorkSet(NyDbObjectId());
  nyapLongTransactionManager()->setCurrentLongTransaction(curDoc(), &edit);
  list_.FillLights();
  // The manager holds a plain pointer to a local object, so it is cleared before that object goes
  // out of scope. The reload after it lists all four lights again.
  nyapLongTransactionManager()->setCurrentLongTransaction(curDoc(), nullptr);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"1:edited"}));
  list_.FillLights();
  EXPECT_EQ(rows().size(), 4u);
}

TEST_F(LightListCtrlTest, HeaderClicksSortAndAReloadSortsByNameInTheLastDirection) {
  addLight(NyDbLight::kSpotLight, L"Beta");
  addLight(NyDbLight::kPointLight, L"alpha");
  addLight(NyDbLight::kDistantLight, L"Gamma");
  list_.FillLights();
  // Case is ignored: by character code, Beta and Gamma would come before alpha.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"1:alpha", L"2:Beta", L"0:Gamma"}));
  clickHeader(1);
  // The reload left the names ascending, so the first click on that same column turns them round.
  // A click on another column starts ascending, as the type column shows below.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"0:Gamma", L"2:Beta", L"1:alpha"}));
  EXPECT_EQ(Korb::headerSortArrow(list_.header().m_hWnd, 1), HDF_SORTDOWN);
  list_.FillLights();
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"0:Gamma", L"2:Beta", L"1:alpha"}));
  clickHeader(0);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"0:Gamma", L"1:alpha", L"2:Beta"}));
  EXPECT_EQ(Korb::headerSortArrow(list_.header().m_hWnd, 0), HDF_SORTUP);
  EXPECT_EQ(Korb::headerSortArrow(list_.header().m_hWnd, 1), 0);
  list_.FillLights();
  // The reload returns to the name column but takes over the ascending direction of the last
  // click, which was made on the type column.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"1:alpha", L"2:Beta", L"0:Gamma"}));
  EXPECT_EQ(list_.sortColumn(), 1);
}

TEST_F(LightListCtrlTest, AnUpdateReplacesAChangedRowInPlaceAndLeavesTheOthers) {
  const NyDbObjectId a = addLight(NyDbLight::kPointLight, L"a");
  const NyDbObjectId b = addLight(NyDbLight::kPointLight, L"b");
  list_.FillLights();
  {
    // The light is handed over while still open for writing, so the row is built from the new type
    // and name before the block closes it.
    NyDbObjectPointer<NyDbLight> light(a, NyDb::kForWrite);
    light->setLightType(NyDbLight::kWebLight);
    light->setName(L"z-web");
    list_.UpdateLightRow(light.object(), false);
  }
  // z-web keeps row 0 although its name now sorts last: an update changes a row where it stands
  // and does not sort.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"3:z-web", L"1:b"}));
  const NyDbObjectId c = addLight(NyDbLight::kSpotLight, L"c");
  {
    NyDbObjectPointer<NyDbLight> light(c, NyDb::kForRead);
    list_.UpdateLightRow(light.object(), false);
    // A second call for the same light finds its row by then and adds no duplicate.
    list_.UpdateLightRow(light.object(), false);  // unchanged: stays as it is
  }
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"3:z-web", L"1:b", L"2:c"}));
  {
    NyDbObjectPointer<NyDbLight> light(b, NyDb::kForRead);
    // The true flag takes the row out of the list and leaves the light in the drawing. An object
    // that is no light, or a null pointer, changes nothing.
    list_.UpdateLightRow(light.object(), true);
    NyDbObjectPointer<NyDbBlockTableRecord> notALight(database()->modelSpaceId(), NyDb::kForRead);
    list_.UpdateLightRow(notALight.object(), true);
    list_.UpdateLightRow(nullptr, true);
  }
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"3:z-web", L"2:c"}));
  list_.FillLights();  // the light itself is still in the drawing
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"1:b", L"2:c", L"3:z-web"}));
}

// Rows of the last reload and rows renamed or added since sort together by name.
TEST_F(LightListCtrlTest, RenamedAndAddedRowsSortAmongTheReloadedOnesByTheirNames) {
  const NyDbObjectId b = addLight(NyDbLight::kPointLight, L"b");
  addLight(NyDbLight::kPointLight, L"d");
  addLight(NyDbLight::kSpotLight, L"d");
  addLight(NyDbLight::kPointLight, L"f");
  list_.FillLights();
  {
    NyDbObjectPointer<NyDbLight> light(b, NyDb::kForWrite);
    light->setName(L"e");
    list_.UpdateLightRow(light.object(), false);
  }
  const NyDbObjectId c = addLight(NyDbLight::kWebLight, L"c");
  {
    NyDbObjectPointer<NyDbLight> light(c, NyDb::kForRead);
    list_.UpdateLightRow(light.object(), false);
  }
  // Before any click, the renamed light sits in its old place and the added one at the end, so the
  // sort that follows has real work to do.
  ASSERT_EQ(rows(), (std::vector<std::wstring>{L"1:e", L"1:d", L"2:d", L"1:f", L"3:c"}));
  clickHeader(1);  // descending
  // The two rows named d stay in the order point, spot both descending and ascending. The
  // descending sort is therefore a stable one of its own and not the ascending list read
  // backwards.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"1:f", L"1:e", L"1:d", L"2:d", L"3:c"}));
  clickHeader(1);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"3:c", L"1:d", L"2:d", L"1:e", L"1:f"}));
}

// A type changed in place, a row deleted and a row added since the reload: each sort still reads
// every row's type as it is now, equal types keeping their order.
TEST_F(LightListCtrlTest, TypeSortsFollowEachKindOfChangeSinceTheReload) {
  const NyDbObjectId a = addLight(NyDbLight::kPointLight, L"a");
  addLight(NyDbLight::kSpotLight, L"b");
  addLight(NyDbLight::kDistantLight, L"c");
  const NyDbObjectId d = addLight(NyDbLight::kWebLight, L"d");
  list_.FillLights();
  clickHeader(0);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"0:c", L"1:a", L"2:b", L"3:d"}));
  {
    NyDbObjectPointer<NyDbLight> light(a, NyDb::kForWrite);
    light->setLightType(NyDbLight::kSpotLight);
    list_.UpdateLightRow(light.object(), false);
  }
  clickHeader(0);  // descending
  // Light a now counts as a spot light like b, and stays before it because it stood before it. An
  // icon order remembered from the reload would put a after b.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"3:d", L"2:a", L"2:b", L"0:c"}));
  {
    NyDbObjectPointer<NyDbLight> light(d, NyDb::kForRead);
    list_.UpdateLightRow(light.object(), true);
  }
  clickHeader(0);
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"0:c", L"2:a", L"2:b"}));
  {
    NyDbObjectPointer<NyDbLight> light(addLight(NyDbLight::kPointLight, L"e"), NyDb::kForRead);
    list_.UpdateLightRow(light.object(), false);
  }
  clickHeader(0);
  // The added e has type 1 and goes between the two spot lights and the distant light, although it
  // entered at the very end.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"2:a", L"2:b", L"1:e", L"0:c"}));
  clickHeader(1);
  // Changing to the name column starts ascending again, whatever direction the type column had.
  EXPECT_EQ(rows(), (std::vector<std::wstring>{L"2:a", L"2:b", L"0:c", L"1:e"}));
}

TEST_F(LightListCtrlTest, ClicksThatHitNoRowKeepTheSelection) {
  addLight(NyDbLight::kPointLight, L"a");
  addLight(NyDbLight::kPointLight, L"b");
  list_.FillLights();
  ASSERT_TRUE(Korb::clickListView(list_, 1, false, false, false));
  ASSERT_EQ(list_.GetNextItem(-1, LVNI_SELECTED), 1);
  // A list view by itself drops the selection on a click in its empty area, with either button, so
  // both are tried. Row -1 means a point that is on no row.
  for (const bool right : {false, true}) {
    ASSERT_TRUE(Korb::clickListView(list_, -1, right, false, false));
    EXPECT_EQ(list_.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list_.GetSelectedCount(), 1u);
  }
}

// The pointer rests on a cell (row, column; row -1 below the rows): the tip shown there.
std::wstring tipOverCell(CLightListCtrl& list, int row, int column) {
  POINT at;
  if (!Korb::listViewCellPoint(list, row, column, at)) return L"<no cell>";
  return Korb::hoverWindow(list, at);
}

TEST_F(LightListCtrlTest, EachCellShowsItsWholeTextAsATipUpTo79Characters) {
  // The name has 5 + 90 = 95 characters and its tip is cut after 79, which leaves room for the
  // closing null in the tip structure's buffer of 80.
  const std::wstring longName = L"Lamp " + std::wstring(90, L'x');
  addLight(NyDbLight::kSpotLight, L"Spot over the long pool of the courtyard");
  addLight(NyDbLight::kPointLight, longName.c_str());
  list_.FillLights();
  // The cases below address rows by number, so the order is settled first: "Lamp" in row 0, "Spot"
  // in row 1.
  ASSERT_EQ(rows().back(), L"2:Spot over the long pool of the courtyard");
  struct Case {
    int row;
    int column;
    std::wstring tip;
  };
  // Moving from cell to cell (and back) shows each cell's own tip, after its own delay.
  for (const Case& hover :
       {Case{1, 1, L"Spot over the long pool of the courtyard"}, Case{0, 1, longName.substr(0, 79)},
        Case{1, 0, L""}, Case{1, 1, L"Spot over the long pool of the courtyard"}, Case{-1, 1, L""}}) {
    EXPECT_EQ(tipOverCell(list_, hover.row, hover.column), hover.tip) << hover.row << "," << hover.column;
  }
}

TEST_F(LightListCtrlTest, ATipAskedForTheListWindowItselfIsNotAnswered) {
  addLight(NyDbLight::kPointLight, L"a");
  list_.FillLights();
  NMTTDISPINFOW ask;
  // With TTF_IDISHWND set, idFrom is a window handle and not the number of a cell. Reading it as a
  // number would point to a row far outside the list.
  ask.hdr = {parent_.m_hWnd, reinterpret_cast<UINT_PTR>(list_.m_hWnd), TTN_NEEDTEXTW};
  ask.uFlags = TTF_IDISHWND;
  EXPECT_EQ(list_.SendMessage(WM_NOTIFY, ask.hdr.idFrom, reinterpret_cast<LPARAM>(&ask)), 0);
  EXPECT_EQ(ask.lpszText, nullptr);
  ask.uFlags = 0;
  ask.hdr.idFrom = 1;  // row 0, the name
  list_.SendMessage(WM_NOTIFY, ask.hdr.idFrom, reinterpret_cast<LPARAM>(&ask));
  ASSERT_NE(ask.lpszText, nullptr);
  EXPECT_STREQ(ask.lpszText, L"a");
}

// The widths are those before the fitting, and excepted is the index of the column that must keep
// its own, or -1 for none.
struct FitCase {
  const char* name;
  std::vector<int> widths;
  int excepted;
  std::vector<int> fitted;
};

class FitColumnsTest : public LightListCtrlTest, public testing::WithParamInterface<FitCase> {};

// The list is 200 pixels wide.
TEST_P(FitColumnsTest, TheColumnsEndAtTheRightEdge) {
  const FitCase& c = GetParam();
  // The columns made by InitList() are removed before the case adds its own, so the widths read
  // back belong to the case alone.
  CSortHeaderCtrl& header = list_.header();
  while (header.GetItemCount() > 0) list_.DeleteColumn(0);
  for (size_t i = 0; i < c.widths.size(); ++i)
    list_.InsertColumn(static_cast<int>(i), L"", LVCFMT_LEFT, c.widths[i]);
  // The second argument is the width the excepted column is to have; without one it is 0, which
  // also avoids indexing the vector with -1.
  header.FitColumns(c.excepted, c.excepted >= 0 ? c.widths[static_cast<size_t>(c.excepted)] : 0);
  std::vector<int> widths;
  for (int i = 0; i < header.GetItemCount(); ++i) widths.push_back(list_.GetColumnWidth(i));
  EXPECT_EQ(widths, c.fitted);
}

// The space left by the excepted column is shared in proportion to the old widths. Three columns
// of 10 get 200 / 3 = 66 each, and the last takes the 2 left over, hence 68. With 41 kept, 159 is
// split 1 to 2 into 53 and 106. Widths that are all 0 have no proportion, so 150 is halved into 75
// and 75.
INSTANTIATE_TEST_SUITE_P(
    Widths, FitColumnsTest,
    testing::Values(FitCase{"KeepShares", {50, 50}, -1, {100, 100}},
                    FitCase{"AlreadyFitting", {120, 80}, -1, {120, 80}},
                    FitCase{"RemainderToTheLast", {10, 10, 10}, -1, {66, 66, 68}},
                    FitCase{"ExceptedKeepsItsWidth", {60, 20, 20}, 0, {60, 70, 70}},
                    FitCase{"ZeroWidthsShareEqually", {0, 0, 50}, 2, {75, 75, 50}},
                    FitCase{"ExceptedLastGivesTheRemainderToTheLastOther", {10, 20, 41}, 2, {53, 106, 41}}),
    Korb::Testkit::CaseName{});

}  // namespace
