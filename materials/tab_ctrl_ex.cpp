/*
 * Paints a tab control wholly in theme colours, replacing the standard drawing. Erasing fills the
 * strip; painting draws the bottom edge and then the tabs through drawTab, which reads the
 * selection and text from the control each time.
 */
#include "materials/tab_ctrl_ex.h"

#include "hostapi/mfc/gdi.h"
#include "hostapi/ui/color_theme.h"
#include "materials/material_browser_palette.h"

namespace {

constexpr int kStripColor = 287;
constexpr int kSelectedColor = 286;
constexpr int kEdgeColor = 285;
constexpr int kTextColor = 60;
constexpr int kLongestTabText = 256;

}  // namespace

BEGIN_MESSAGE_MAP(CTabCtrlEx, CTabCtrl)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CTabCtrlEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CTabCtrl::Create(style, rect, parent, id)) return FALSE;
  // Padding follows the base Create because both the DPI lookup and the control need the window.
  SetPadding(CSize(scaledByDpi(10, m_hWnd), scaledByDpi(4, m_hWnd)));
  return TRUE;
}

BOOL CTabCtrlEx::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, CNyColorTheme::GetColor(kStripColor));
  return TRUE;
}

void CTabCtrlEx::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int edge = scaledByDpi(1, m_hWnd);
  // Drawn before the tabs, so the selected tab's fill can cover the edge beneath it.
  dc.FillSolidRect(client.left, client.bottom - edge, client.Width(), edge,
                   CNyColorTheme::GetColor(kEdgeColor));
  for (int index = 0; index < GetItemCount(); ++index) {
    CRect rect;
    if (GetItemRect(index, &rect)) drawTab(dc, index, rect);
  }
}

void CTabCtrlEx::drawTab(CDC& dc, int index, CRect rect) {
  // The first tab is stretched to the strip's left border, which is why it gets no left edge line
  // below.
  if (index == 0 && rect.left > 0) rect.left = 0;
  LOGFONTW description;
  if (CFont* font = GetFont(); font != nullptr) font->GetLogFont(&description);
  COLORREF background = CNyColorTheme::GetColor(kStripColor);
  if (index == GetCurSel()) {
    const int edge = scaledByDpi(1, m_hWnd);
    dc.FillSolidRect(&rect, CNyColorTheme::GetColor(kSelectedColor));
    if (index > 0)
      dc.FillSolidRect(rect.left, rect.top, edge, rect.Height(), CNyColorTheme::GetColor(kEdgeColor));
    dc.FillSolidRect(rect.right - edge, rect.top, edge, rect.Height(), CNyColorTheme::GetColor(kEdgeColor));
    background = CNyColorTheme::GetColor(kSelectedColor);
    description.lfWeight = 700;
  }
  wchar_t text[kLongestTabText + 1] = {};
  TCITEMW item;
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // The count includes the terminator, so up to 256 characters are shown.
  item.cchTextMax = kLongestTabText + 1;
  GetItem(index, &item);
  CFont font;
  font.CreateFontIndirect(&description);
  CFont* previous = dc.SelectObject(&font);
  // FillSolidRect changes the background colour of the context, so it is set again to match the
  // fill behind the text.
  dc.SetBkColor(background);
  dc.SetTextColor(CNyColorTheme::GetColor(kTextColor));
  dc.DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The font must be out of the context before its destructor deletes it.
  dc.SelectObject(previous);
}
