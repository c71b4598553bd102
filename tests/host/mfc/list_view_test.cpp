// The list view, its header, image lists and tooltips: what a user sees and does to them, and what
// their parent hears.
#include "hostapi/mfc/list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mfc/list_view_model.h"
#include "host/testkit/case_printer.h"
#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_icon_object.h"
#include "hostapi/mfc/tooltip.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

// Writes down the notices of its list: "click 2 flags 4", "delete 1", "column 0", ...
class Parent : public CWnd {
 public:
  std::vector<std::string> heard;
  std::wstring tipText;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    // The notification structures cast below begin with an NMHDR, so the code can be read through
    // that header before a case picks the full type.
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    *result = 0;
    switch (header->code) {
      case NM_CLICK:
      case NM_DBLCLK:
      case NM_RCLICK: {
        auto* click = reinterpret_cast<NMITEMACTIVATE*>(lParam);
        const char* kind = header->code == NM_CLICK    ? "click"
                           : header->code == NM_DBLCLK ? "dblclk"
                                                       : "rclick";
        heard.push_back(std::string(kind) + " " + std::to_string(click->iItem) + " flags " +
                        std::to_string(click->uKeyFlags));
        break;
      }
      case LVN_DELETEITEM:
        // The number written is the deleted row's own data, which fill() sets to its index at
        // insertion, so it still names the row after others have moved up.
        heard.push_back("delete " + std::to_string(reinterpret_cast<NMLISTVIEW*>(lParam)->lParam));
        break;
      case LVN_COLUMNCLICK:
        heard.push_back("column " + std::to_string(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem));
        break;
      case HDN_ENDTRACK:
      case HDN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMHEADERW*>(lParam);
        heard.push_back(std::string(header->code == HDN_ENDTRACK ? "endtrack " : "changed ") +
                        std::to_string(change->iItem) + " " + std::to_string(change->pitem->cxy));
        break;
      }
      case LVN_GETINFOTIPW: {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
        // The control's proposed text is already in pszText. The right-hand side is finished as a
        // temporary string before wcsncpy writes, so reading from and writing to the same buffer
        // do not clash.
        wcsncpy(tip->pszText, (std::wstring(L"tip: ") + tip->pszText).c_str(), tip->cchTextMax - 1);
        break;
      }
      case TTN_NEEDTEXTW:
        // szText has room for 80 characters, so at most 79 are written.
        wcsncpy(reinterpret_cast<NMTTDISPINFOW*>(lParam)->szText, tipText.c_str(), 79);
        break;
      default:
        break;
    }
    return TRUE;
  }
};

class ListViewTest : public UiTest::Fixture {
 protected:
  // The parent has to exist before the list, which is created as its child with id 7. The columns
  // cover x 0 to 49 and 50 to 199, which together fill the list's width of 200; the painting test
  // relies on that. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(
        parent_.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(list_.Create(WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                             CRect(0, 0, 200, 150), &parent_, 7));
    list_.InsertColumn(0, L"Type", LVCFMT_LEFT, 50);
    list_.InsertColumn(1, L"Name", LVCFMT_LEFT, 150);
  }
  // Appends one row per name and puts the name into column 1, leaving column 0 without text. Each
  // row's data is its index at insertion: {a, b, c} gets 0, 1 and 2, which later tells rows apart
  // when sorting or deleting has changed their places.
  void fill(std::vector<std::wstring> names) {
    for (const std::wstring& name : names) {
      // With LVIF_PARAM alone the null text and the zeros are ignored. Both GetItemCount() calls
      // run before the row exists, so index and data are the same number.
      const int row =
          list_.InsertItem(LVIF_PARAM, list_.GetItemCount(), nullptr, 0, 0, 0, list_.GetItemCount());
      list_.SetItemText(row, 1, name.c_str());
    }
    // Drops whatever the filling caused, so a test compares just the notices of its own actions.
    parent_.heard.clear();
  }
  // Joins the selected row numbers without a separator, so rows 1, 2 and 3 give "123"; the result
  // is clear for row numbers of one digit.
  std::string selected() const {
    std::string rows;
    // GetNextItem looks after the row it is given, so -1 lets row 0 be found, and its own -1 ends
    // the loop.
    for (int row = list_.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = list_.GetNextItem(row, LVNI_SELECTED)) {
      rows += std::to_string(row);
    }
    return rows;
  }
  std::wstring names() const {
    std::wstring all;
    for (int row = 0; row < list_.GetItemCount(); ++row) all += list_.GetItemText(row, 1).GetString();
    return all;
  }
  Parent parent_;
  CListCtrl list_;
};

// One click and what it should leave behind. The keys belong to the second click; the optional
// first one is plain. A negative first means no earlier click, and row -1 means a click below the
// rows.
struct ClickCase {
  const char* name;
  int first;  // a plain click first
  int row;
  bool control;
  bool shift;
  const char* selected;
  // The row from which a later shift click extends the selection.
  int mark;
};

class ListViewClickTest : public ListViewTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ListViewClickTest, AClickSelectsByItsKeys) {
  const ClickCase& c = GetParam();
  fill({L"a", L"b", L"c", L"d", L"e"});
  if (c.first >= 0) {
    ASSERT_TRUE(Korb::clickListView(list_, c.first, false, false, false));
  }
  ASSERT_TRUE(Korb::clickListView(list_, c.row, false, c.control, c.shift));
  EXPECT_EQ(selected(), c.selected);
  EXPECT_EQ(list_.GetSelectionMark(), c.mark);
  // LVKF_CONTROL is 2 and LVKF_SHIFT is 4, so ShiftFromTheMark expects "click 3 flags 4".
  const int flags = (c.control ? LVKF_CONTROL : 0) | (c.shift ? LVKF_SHIFT : 0);
  // The first click leaves a notice too, so the last one is compared.
  EXPECT_EQ(parent_.heard.back(), "click " + std::to_string(c.row) + " flags " + std::to_string(flags));
}

// After a click on row 1, control on row 3 adds it and moves the mark to 3, while shift selects 1
// to 3 and leaves the mark at 1. Shift without a mark selects its row alone and sets the mark
// there. A click below the rows empties the selection but keeps the mark at 2.
INSTANTIATE_TEST_SUITE_P(Clicks, ListViewClickTest,
                         testing::Values(ClickCase{"Plain", 1, 3, false, false, "3", 3},
                                         ClickCase{"CtrlAdds", 1, 3, true, false, "13", 3},
                                         ClickCase{"CtrlTogglesOff", 1, 1, true, false, "", 1},
                                         ClickCase{"ShiftFromTheMark", 1, 3, false, true, "123", 1},
                                         ClickCase{"ShiftUpwards", 3, 0, false, true, "0123", 3},
                                         ClickCase{"ShiftWithoutAMark", -1, 2, false, true, "2", 2},
                                         ClickCase{"BelowTheRowsClearsTheSelection", 2, -1, false, false, "",
                                                   2}),
                         Korb::Testkit::CaseName{});

TEST_F(ListViewTest, HitTestsAnswerTheRowAndColumnOrNothingBelowTheRows) {
  fill({L"a", L"b"});
  POINT at;
  ASSERT_TRUE(Korb::listViewCellPoint(list_, 1, 1, at));
  LVHITTESTINFO hit;
  hit.pt = at;
  EXPECT_EQ(list_.SubItemHitTest(&hit), 1);
  EXPECT_EQ(hit.iSubItem, 1);
  EXPECT_EQ(hit.flags, LVHT_ONITEMLABEL);
  // Row -1 asks for a point below the last row.
  ASSERT_TRUE(Korb::listViewCellPoint(list_, -1, 0, at));
  EXPECT_EQ(list_.HitTest(CPoint(at.x, at.y)), -1);
  // x 250 lies beyond the list's width of 200, although y 30 is within its height.
  EXPECT_EQ(list_.HitTest(CPoint(250, 30)), -1);
}

TEST_F(ListViewTest, EnsureVisibleScrollsTheRowIntoThePage) {
  std::vector<std::wstring> many;
  for (int i = 0; i < 50; ++i) many.push_back(std::to_wstring(i));
  fill(many);
  // The page size is asked from the control, so the expected top rows follow from it and not from
  // a fixed row height.
  const int page = list_.GetCountPerPage();
  ASSERT_GT(page, 0);
  EXPECT_TRUE(list_.EnsureVisible(40, FALSE));
  // Scrolling down stops as soon as row 40 is the last on the page: with a page of 10 the top row
  // would be 31. Scrolling up, as to row 3 below, puts the row at the top.
  EXPECT_EQ(list_.GetTopIndex(), 40 - page + 1);
  EXPECT_TRUE(list_.EnsureVisible(3, FALSE));
  EXPECT_EQ(list_.GetTopIndex(), 3);
  // The rows are numbered 0 to 49, so 50 is refused.
  EXPECT_FALSE(list_.EnsureVisible(50, FALSE));
}

// Compares two rows by the text of column 1. A sort callback gets the rows' data and not their
// numbers, so each value is first turned into a row with FindItem; this needs data that is unique,
// as fill() makes it. The third argument is the list, handed through SortItems.
int CompareNames(LPARAM first, LPARAM second, LPARAM list) {
  auto* ctrl = reinterpret_cast<CListCtrl*>(list);
  LVFINDINFOW find;
  find.flags = LVFI_PARAM;
  find.lParam = first;
  const CString a = ctrl->GetItemText(ctrl->FindItem(&find), 1);
  find.lParam = second;
  const CString b = ctrl->GetItemText(ctrl->FindItem(&find), 1);
  return wcscmp(a.GetString(), b.GetString());
}

TEST_F(ListViewTest, SortingByCallbackMovesRowsWithTheirStateAndData) {
  fill({L"c", L"a", L"b"});
  // Row 0 is "c" with data 0. Sorted to a, b, c it becomes row 2, and both its selection and its
  // data 0 have to be found there.
  list_.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(list_.SortItems(&CompareNames, reinterpret_cast<DWORD_PTR>(&list_)));
  EXPECT_EQ(names(), L"abc");
  EXPECT_EQ(selected(), "2");
  EXPECT_EQ(list_.GetItemData(2), 0u);
}

TEST_F(ListViewTest, DeletingRowsTellsTheParentOfEachRowsData) {
  fill({L"a", L"b", L"c"});
  // The mark stands on "c"; when row 1 above it goes, the mark moves to 1 along with its row.
  list_.SetSelectionMark(2);
  ASSERT_TRUE(list_.DeleteItem(1));
  EXPECT_EQ(list_.GetSelectionMark(), 1);
  EXPECT_FALSE(list_.DeleteItem(5));
  ASSERT_TRUE(list_.DeleteAllItems());
  // These are data values: after row 1 is gone, the two rows left still carry 0 and 2. The refused
  // deletion of row 5 adds no line.
  EXPECT_EQ(parent_.heard, (std::vector<std::string>{"delete 1", "delete 0", "delete 2"}));
  EXPECT_EQ(list_.GetItemCount(), 0);
  EXPECT_EQ(list_.GetSelectionMark(), -1);
}

TEST_F(ListViewTest, TheHeaderShowsSortArrowsAndTellsOfClicksAndDrags) {
  CHeaderCtrl* header = list_.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  HDITEMW arrow;
  // The mask limits the change to the format, so the column's width stays as it was.
  arrow.mask = HDI_FORMAT;
  arrow.fmt = HDF_STRING | HDF_SORTDOWN;
  ASSERT_TRUE(header->SetItem(1, &arrow));
  EXPECT_EQ(Korb::headerSortArrow(*header, 1), HDF_SORTDOWN);
  EXPECT_EQ(Korb::headerSortArrow(*header, 0), 0);
  // Parent also writes down header changes, so the list is emptied before the user's actions
  // begin.
  parent_.heard.clear();
  ASSERT_TRUE(Korb::clickHeaderItem(*header, 1));
  ASSERT_TRUE(Korb::dragHeaderDivider(*header, 0, 80));
  // The divider drag takes column 0 from 50 to 80; the end of the drag is told before the change,
  // both with the new width.
  EXPECT_EQ(parent_.heard, (std::vector<std::string>{"column 1", "endtrack 0 80", "changed 0 80"}));
  EXPECT_EQ(list_.GetColumnWidth(0), 80);
}

TEST_F(ListViewTest, TheRedrawSwitchStopsPaintingAndInfoTipsAskTheParent) {
  fill({L"Spot1"});
  list_.SetRedraw(FALSE);
  EXPECT_FALSE(Korb::listViewDrawing(list_));
  list_.SetRedraw(TRUE);
  EXPECT_TRUE(Korb::listViewDrawing(list_));
  EXPECT_EQ(Korb::listViewInfoTip(list_, 0, 1), L"");  // info tips are off
  list_.SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
  // The cell's text "Spot1" is offered to the parent, whose OnNotify puts "tip: " in front of it.
  EXPECT_EQ(Korb::listViewInfoTip(list_, 0, 1), L"tip: Spot1");
}

TEST_F(ListViewTest, RowsPaintTheirIconAndSelection) {
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
  // Four bytes a pixel, starting at zero; bytes 2 and 3 are red and alpha, so the loop makes an
  // opaque red square.
  std::vector<std::uint8_t> red(16 * 16 * 4);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i + 2] = 255;
    red[i + 3] = 255;
  }
  HICON icon = Korb::makeIcon(16, 16, red);
  ASSERT_EQ(images.Add(icon), 0);
  // The image list holds its own copy of the picture, so the icon can go at once.
  DestroyIcon(icon);
  list_.SetImageList(&images, LVSIL_SMALL);
  list_.InsertItem(0, L"", 0);
  list_.SetItemText(0, 1, L"Point1");
  list_.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  const HBITMAP__* surface = Korb::paintWindow(list_);
  ASSERT_NE(surface, nullptr);
  RECT row;
  ASSERT_TRUE(list_.GetItemRect(0, &row, LVIR_BOUNDS));
  // Pixel 6 on the middle line of the row falls inside the 16 pixel wide icon. Green must be 0 as
  // well, since a white pixel would also have red at 255.
  const std::uint8_t* icon_pixel = surface->line((row.top + row.bottom) / 2) + 6 * 4;
  EXPECT_EQ(icon_pixel[2], 255);
  EXPECT_EQ(icon_pixel[1], 0);
  // x 100 is in the Name column, away from the icon. The bytes lie as blue, green, red, so RGB
  // takes them in reverse.
  const std::uint8_t* selection = surface->line(row.top + 1) + 100 * 4;
  EXPECT_EQ(RGB(selection[2], selection[1], selection[0]), GetSysColor(COLOR_HIGHLIGHT));
  // images ends with this test body, before the fixture's list_, so the list has to let go of it
  // first.
  list_.SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(ListViewTest, ATooltipShowsItsTextOrAsksAfterTheDelayAndWrapsAtItsWidth) {
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&parent_));
  // Ten characters fit on a line: "the left half" has 13 and breaks after "left", while "half of
  // it" has exactly 10.
  tip.SetMaxTipWidth(10 * kFontCellWidth);
  tip.SetDelayTime(300);
  EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 300);
  // The two areas meet at x 100 and are 50 high, so (10, 10) hits the first tool, (150, 10) the
  // second, and (10, 150) neither.
  const CRect left(0, 0, 100, 50);
  const CRect right(100, 0, 200, 50);
  ASSERT_TRUE(tip.AddTool(&parent_, L"the left half of it", &left, 1));
  // The callback value stands in place of a text and makes the tooltip ask with TTN_NEEDTEXTW,
  // which Parent answers from tipText.
  ASSERT_TRUE(tip.AddTool(&parent_, LPSTR_TEXTCALLBACKW, &right, 2));
  parent_.tipText = L"asked";
  EXPECT_EQ(Korb::hoverTooltip(tip, parent_, {10, 10}), L"the left half of it");
  EXPECT_EQ(Korb::shownTooltipLines(tip), (std::vector<std::wstring>{L"the left", L"half of it"}));
  EXPECT_EQ(Korb::hoverTooltip(tip, parent_, {150, 10}), L"asked");
  EXPECT_EQ(Korb::hoverTooltip(tip, parent_, {10, 150}), L"");
  tip.Activate(FALSE);
  EXPECT_EQ(Korb::hoverTooltip(tip, parent_, {10, 10}), L"");
}

}  // namespace
