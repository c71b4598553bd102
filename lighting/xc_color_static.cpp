/*
 * Paints a static control by hand from stored colours, offsets and a private font.
 * PreSubclassWindow takes the font once, the setters only store values, and OnPaint later draws
 * either the icon or the text; no setter asks for a repaint, so a change shows at the next one.
 */
#include "lighting/xc_color_static.h"

#include "hostapi/win/gdi_drawing.h"
#include "hostapi/win/system_metrics.h"

BEGIN_MESSAGE_MAP(CXColorStatic, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CXColorStatic::CXColorStatic()
    : textColor_(GetSysColor(COLOR_BTNTEXT)), backgroundColor_(GetSysColor(COLOR_BTNFACE)) {
  background_.CreateSolidBrush(backgroundColor_);
}

void CXColorStatic::SetBackgroundColor(COLORREF color) {
  backgroundColor_ = color;
  // The old brush has to go first, as the wrapper can hold only one handle.
  background_.DeleteObject();
  background_.CreateSolidBrush(color);
}

// A copy of the font the window has, so the text keeps it whatever becomes of the original.
void CXColorStatic::PreSubclassWindow() {
  auto window = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  // A null answer means the window uses the system font, so stock fonts are tried in turn. If no
  // copy can be made, font_ stays empty and drawText draws nothing.
  if (window == nullptr) window = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (window == nullptr) window = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  LOGFONTW description;
  if (window == nullptr || GetObjectW(window, static_cast<int>(sizeof(description)), &description) == 0)
    return;
  auto font = std::make_unique<CFont>();
  if (font->CreateFontIndirect(&description)) font_ = std::move(font);
}

BOOL CXColorStatic::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, &background_);
  return TRUE;
}

UINT CXColorStatic::textFormat() const {
  const DWORD style = GetStyle();
  // DT_VCENTER works only together with DT_SINGLELINE, so centred text does not wrap.
  UINT format = (style & SS_CENTERIMAGE) != 0 ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  // Both bits are compared together: a style with both set matches neither case and stays
  // left-aligned.
  const DWORD alignment = style & (SS_CENTER | SS_RIGHT);
  if (alignment == SS_CENTER)
    format |= DT_CENTER;
  else if (alignment == SS_RIGHT)
    format |= DT_RIGHT;
  return format;
}

void CXColorStatic::drawText(CDC& dc, const CRect& client) {
  if (font_ == nullptr) return;
  dc.SelectObject(font_.get());
  CRect place = client;
  place.OffsetRect(xOffset_, yOffset_);
  CString text;
  GetWindowText(text);
  dc.DrawText(text, &place, textFormat());
}

void CXColorStatic::OnPaint() {
  CPaintDC dc(this);
  const int saved = dc.SaveDC();
  dc.SetTextColor(textColor_);
  dc.SetBkColor(backgroundColor_);
  dc.SetBkMode(OPAQUE);
  dc.SelectObject(&background_);
  CRect client;
  GetClientRect(&client);
  if (icon_ != nullptr) {
    dc.DrawIcon((client.Width() - GetSystemMetrics(SM_CXICON)) / 2,
                (client.Height() - GetSystemMetrics(SM_CYICON)) / 2, icon_);
  } else {
    drawText(dc, client);
  }
  // Takes the member brush and font out of the context before it is released.
  dc.RestoreDC(saved);
}
