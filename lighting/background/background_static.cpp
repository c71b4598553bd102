/*
 * Paints a flat colour swatch and, for a bound solid or gradient background, lays a show window
 * over it with that background's colours. Each rebuild reads the colours afresh, makes a new show
 * window and swaps it for the old one; nothing here watches the background, so a change to it
 * shows only after another rebuild. The background is held by a plain pointer that is not owned
 * and must still be valid at each rebuild. The focus rectangle is drawn by inverting pixels, so
 * drawing on gaining the focus and on losing it must stay paired.
 */
#include "lighting/background/background_static.h"

#include "hostapi/scene/background.h"
#include "hostapi/win/gdi_drawing.h"
#include "lighting/background/background_colors.h"
#include "lighting/background/tip_request.h"

BEGIN_MESSAGE_MAP(CBackgroundStatic, NyBackgroundPreviewBaseStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CBackgroundStatic::CBackgroundStatic() : colour_(GetSysColor(COLOR_BTNFACE)) {}

// The window goes first, while the swatch and the show object are both still whole; show_ deletes
// the object afterwards.
CBackgroundStatic::~CBackgroundStatic() {
  if (show_ != nullptr && show_->GetSafeHwnd() != nullptr) show_->DestroyWindow();
}

// Takes any kind of background, and null to unbind; an unsuitable one is noticed only by
// rebuildPreview.
int CBackgroundStatic::setBackground(NyDbBackground* background) {
  background_ = background;
  return Korb::eOk;
}

// Changes the swatch alone: a show window over it keeps its own colours.
void CBackgroundStatic::setColour(COLORREF colour) {
  colour_ = colour;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

// Kind, colours and rotation are set before the window is created, so its first paint has them.
// The object is returned even when no window could be made, and a rebuild then still counts as
// done.
std::unique_ptr<CShowDlg> CBackgroundStatic::makeShowWindow(int kind, COLORREF top, COLORREF middle,
                                                            COLORREF bottom, int rotation) {
  auto show = std::make_unique<CShowDlg>(this);
  show->setKind(kind);
  show->setColours(top, middle, bottom);
  show->setRotation(rotation);
  if (GetSafeHwnd() != nullptr && show->Create(this)) {
    show->fitOwner();
    // The show window covers the swatch: the pointer rests on it, so it carries the tip.
    show->showTip(show->describe());
    show->Invalidate();
  }
  return show;
}

bool CBackgroundStatic::rebuildPreview() {
  if (background_ == nullptr) return false;
  std::unique_ptr<CShowDlg> made;
  if (const auto* solid = NyDbSolidBackground::cast(background_); solid != nullptr) {
    const COLORREF colour = EntityColorToRgb(solid->colorSolid());
    made = makeShowWindow(CShowDlg::kTwoColours, colour, colour, colour, 0);
  } else if (const auto* gradient = NyDbGradientBackground::cast(background_); gradient != nullptr) {
    const COLORREF top = EntityColorToRgb(gradient->colorTop());
    const COLORREF middle = EntityColorToRgb(gradient->colorMiddle());
    const COLORREF bottom = EntityColorToRgb(gradient->colorBottom());
    const int rotation = static_cast<int>(gradient->rotation());
    made = gradient->height() > 0.0 ? makeShowWindow(CShowDlg::kThreeColours, top, middle, bottom, rotation)
                                    : makeShowWindow(CShowDlg::kTwoColours, top, bottom, bottom, rotation);
  } else {
    // Leaves the earlier show window in place.
    return false;
  }
  if (GetSafeHwnd() != nullptr) Invalidate();
  // By now the replacement exists, so the old window is given up only once there is something to
  // take its place.
  if (show_ != nullptr && show_->GetSafeHwnd() != nullptr) show_->DestroyWindow();
  show_ = std::move(made);
  return true;
}

BOOL CBackgroundStatic::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (answerTipRequest(lParam, tipText())) return TRUE;
  return NyBackgroundPreviewBaseStatic::OnNotify(wParam, lParam, result);
}

BOOL CBackgroundStatic::OnEraseBkgnd(CDC* dc) {
  if (dc == nullptr) return FALSE;
  CRect client;
  GetClientRect(&client);
  // The brush must be freed first, since a CBrush that still holds a handle cannot take a new one.
  brush_.DeleteObject();
  brush_.CreateSolidBrush(colour_);
  dc->SetBkColor(colour_);
  dc->FillRect(&client, &brush_);
  return TRUE;
}

// Constructing the CPaintDC does the work: it has the background erased, which paints the swatch,
// and validates the update region. Without it Windows would keep sending WM_PAINT.
void CBackgroundStatic::OnPaint() {
  CPaintDC dc(this);
}

void CBackgroundStatic::drawFocusRectangle() {
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(1, 1);
  if (client.Width() <= 0 || client.Height() <= 0) return;
  // The strips share no corner, because a pixel inverted twice would look untouched. In a client
  // area of 10 by 10 the top strip spans x 1 to 9 at y 1, and the left one starts at y 2 and ends
  // before y 8.
  const RECT edges[4] = {{client.left, client.top, client.right, client.top + 1},
                         {client.left, client.bottom - 1, client.right, client.bottom},
                         {client.left, client.top + 1, client.left + 1, client.bottom - 1},
                         {client.right - 1, client.top + 1, client.right, client.bottom - 1}};
  for (const RECT& edge : edges) dc.InvertRect(&edge);
}

void CBackgroundStatic::OnSetFocus(CWnd* lost) {
  NyBackgroundPreviewBaseStatic::OnSetFocus(lost);
  drawFocusRectangle();
}

void CBackgroundStatic::OnKillFocus(CWnd* gaining) {
  NyBackgroundPreviewBaseStatic::OnKillFocus(gaining);
  // The second inversion removes the rectangle drawn when the focus came.
  drawFocusRectangle();
  // Only a focus that goes to no window is handed on: one that another window takes (the colour
  // dialog the swatch opens) stays there.
  if (!focusHandOff_ || gaining != nullptr) return;
  HWND up = GetSafeHwnd();
  // A chain that ends before the third step leaves up null, and the focus is then not handed on.
  for (int step = 0; step < 3 && up != nullptr; ++step) up = ::GetParent(up);
  if (up != nullptr) ::SetFocus(up);
}
