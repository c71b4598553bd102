// The tab control keeps its tabs and current tab, lays them out from their text and padding, and asks
// its parent before a click changes the tab; the paint record keeps what a window draws.
#include "hostapi/mfc/tab_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mfc/standard_controls.h"
#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_paint_record.h"
#include "hostapi/mfc/gdi.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

// Writes down each notice with the tab that is current at that moment, which shows whether the
// change has happened yet. With refuse set it answers 1 to TCN_SELCHANGING, which forbids the
// change.
class TabParent : public CWnd {
 public:
  std::vector<std::wstring> heard;
  bool refuse = false;
  // OnNotify reads the current tab through this pointer, so it must be set before the first notice
  // arrives.
  CTabCtrl* tabs = nullptr;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* notice = reinterpret_cast<NMHDR*>(lParam);
    // A code other than TCN_SELCHANGING is written as "change"; the tests expect just these two.
    heard.push_back(std::wstring(notice->code == TCN_SELCHANGING ? L"changing" : L"change") + L" at " +
                    std::to_wstring(tabs->GetCurSel()));
    *result = notice->code == TCN_SELCHANGING && refuse ? 1 : 0;
    return TRUE;
  }
};

class TabControl : public UiTest::Fixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        parent_.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(tabs_.Create(WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER, CRect(0, 0, 400, 50), &parent_, 41099));
    parent_.tabs = &tabs_;
    tabs_.InsertItem(0, L"Appearance");
    tabs_.InsertItem(1, L"Information");
  }
  // Destroys the parent window, and the tab control with it, while both objects still exist.
  void TearDown() override { parent_.DestroyWindow(); }

  TabParent parent_;
  CTabCtrl tabs_;
};

TEST_F(TabControl, TabsAreLaidOutFromTheirTextAndPadding) {
  // The padding counts on both sides: 10 adds 20 to a tab's width and 4 adds 8 to its height.
  // "Appearance" has 10 characters and "Information" 11, which gives the widths below.
  tabs_.SetPadding(CSize(10, 4));
  CRect first;
  CRect second;
  ASSERT_TRUE(tabs_.GetItemRect(0, &first));
  ASSERT_TRUE(tabs_.GetItemRect(1, &second));
  EXPECT_EQ(first, CRect(0, 0, 10 * kFontCellWidth + 20, kFontCellHeight + 8));
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(second.Width(), 11 * kFontCellWidth + 20);
  EXPECT_FALSE(tabs_.GetItemRect(2, &second));
  EXPECT_EQ(tabs_.GetCurSel(), 0);
  wchar_t text[5];
  TCITEMW item;
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // The size includes the closing zero, so "Information" is cut to the four letters "Info".
  item.cchTextMax = 5;
  ASSERT_TRUE(tabs_.GetItem(1, &item));
  EXPECT_STREQ(text, L"Info");
}

TEST_F(TabControl, AClickAsksTheParentFirstAndARefusalKeepsTheTab) {
  EXPECT_TRUE(Korb::clickTab(tabs_.m_hWnd, 1));
  // The old tab 0 is still current while the parent is asked, and tab 1 is current when it is
  // told.
  EXPECT_EQ(parent_.heard, (std::vector<std::wstring>{L"changing at 0", L"change at 1"}));
  parent_.heard.clear();
  parent_.refuse = true;
  EXPECT_FALSE(Korb::clickTab(tabs_.m_hWnd, 0));
  // A refusal ends the click after the question, so no "change" follows.
  EXPECT_EQ(parent_.heard, (std::vector<std::wstring>{L"changing at 1"}));
  EXPECT_EQ(tabs_.GetCurSel(), 1);
  // There are two tabs, so index 2 hits none.
  EXPECT_FALSE(Korb::clickTab(tabs_.m_hWnd, 2));
  // SetCurSel returns the tab that was current before, or -1 for an index without a tab. The
  // failed call leaves tab 1 current, which the next line gets back.
  EXPECT_EQ(tabs_.SetCurSel(5), -1);
  EXPECT_EQ(tabs_.SetCurSel(0), 1);
}

class Painter : public CWnd {
 protected:
  // Draws a fill, a text and a line in the order in which the record is compared.
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(CRect(0, 0, 50, 10), RGB(1, 2, 3));
    LOGFONTW bold;
    bold.lfWeight = 700;
    CFont font;
    font.CreateFontIndirect(&bold);
    CFont* old = dc.SelectObject(&font);
    // Comes after FillSolidRect, which in MFC changes the background color as well.
    dc.SetBkColor(RGB(9, 9, 9));
    dc.SetTextColor(RGB(200, 0, 0));
    CRect cell(0, 10, 80, 30);
    dc.DrawText(L"Tab", 3, &cell, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    // font is destroyed before dc at the end of the handler, so it must no longer be selected by
    // then.
    dc.SelectObject(old);
    dc.MoveTo(5, 0);
    dc.LineTo(5, 40);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painter, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(TabControl, ThePaintRecordKeepsFillsTextsAndLinesButNotTheirInnerDrawing) {
  Painter painter;
  ASSERT_TRUE(painter.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 50), nullptr, 0));
  Korb::paintWindow(painter.m_hWnd);
  EXPECT_TRUE(Korb::windowPaintRecord(painter.m_hWnd).empty());  // not asked for
  // Recording is off at first and has to be switched on before the painting it should keep.
  Korb::recordWindowPainting(painter.m_hWnd, true);
  Korb::paintWindow(painter.m_hWnd);
  const auto record = Korb::windowPaintRecord(painter.m_hWnd);
  // One entry per drawing call: what DrawText does to bring out its letters gets no entries of its
  // own.
  ASSERT_EQ(record.size(), 3u);
  using Kind = Korb::PaintRecordEntry::Kind;
  EXPECT_EQ(record[0].kind, Kind::fill);
  EXPECT_EQ(CRect(record[0].rect), CRect(0, 0, 50, 10));
  EXPECT_EQ(record[0].color, RGB(1, 2, 3));
  EXPECT_EQ(record[1].kind, Kind::text);
  EXPECT_EQ(record[1].text, L"Tab");
  EXPECT_EQ(record[1].fontWeight, 700);
  EXPECT_EQ(record[1].color, RGB(200, 0, 0));
  EXPECT_EQ(record[1].background, RGB(9, 9, 9));
  EXPECT_EQ(record[1].format, UINT(DT_CENTER | DT_SINGLELINE | DT_NOPREFIX));
  EXPECT_EQ(record[2].kind, Kind::line);
  // A line's rectangle runs from its start to its end point, so an upright line has no width.
  EXPECT_EQ(CRect(record[2].rect), CRect(5, 0, 5, 40));
  Korb::recordWindowPainting(painter.m_hWnd, false);
  painter.DestroyWindow();
}

}  // namespace
