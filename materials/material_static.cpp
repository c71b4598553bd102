/*
 * A static control that draws its bitmap as a square, shows a tooltip built from its name and
 * description, and passes left-button and move messages on to its parent. The tooltip is made on
 * creation or, failing that, when the mouse first needs it.
 */
#include "materials/material_static.h"

#include "hostapi/mfc/gdi.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/atl_image.h"

// clang-format off
BEGIN_MESSAGE_MAP(CMaterialStatic, CStatic)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
END_MESSAGE_MAP()
// clang-format on

namespace {

constexpr UINT kTipDelay = 200;
constexpr int kTipWidth = 200;

}  // namespace

void CMaterialStatic::createToolTip() {
  if (!toolTip_.Create(this, TTS_NOPREFIX)) return;
  toolTip_.SetDelayTime(kTipDelay);
  // Setting a width also lets the tip break lines, which the line feed in tipText needs.
  toolTip_.SetMaxTipWidth(kTipWidth);
  toolTip_.Activate(TRUE);
}

int CMaterialStatic::OnCreate(CREATESTRUCTW* create) {
  createToolTip();
  return CStatic::OnCreate(create);
}

// The bitmap scaled to a square of the client area's height at the top left corner.
void CMaterialStatic::OnPaint() {
  // Constructed before the early return, since it validates the client area; without it Windows
  // would keep sending WM_PAINT.
  CPaintDC paint(this);
  HBITMAP bitmap = GetBitmap();
  CRect client;
  GetClientRect(&client);
  const int side = client.Height();
  if (bitmap == nullptr || side <= 0) return;
  ATL::CImage source;
  // No return may come between this and Detach, or the destructor would delete the owner's bitmap.
  source.Attach(bitmap);
  ATL::CImage square;
  if (square.Create(side, side, 32)) {
    HDC dc = square.GetDC();
    SetStretchBltMode(dc, HALFTONE);
    source.StretchBlt(dc, 0, 0, side, side, 0, 0, source.GetWidth(), source.GetHeight());
    // A bitmap can be selected into only one device context at a time, so this one is released
    // before the square goes into the memory context.
    square.ReleaseDC();
    HDC memory = CreateCompatibleDC(paint.m_hDC);
    HGDIOBJ previous = SelectObject(memory, static_cast<HBITMAP>(square));
    ::BitBlt(paint.m_hDC, 0, 0, side, side, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  source.Detach();  // the owner keeps its bitmap
}

// Without a name there is no tip, even when a description is set.
std::wstring CMaterialStatic::tipText() const {
  if (name_.empty()) return {};
  return description_.empty() ? name_ : name_ + L"\n" + L"Description:" + description_;
}

BOOL CMaterialStatic::PreTranslateMessage(MSG* message) {
  CWnd* parent = GetParent();
  if (message != nullptr && parent != nullptr && message->message >= WM_MOUSEMOVE &&
      message->message <= WM_LBUTTONDBLCLK) {
    POINT point = message->pt;
    parent->ScreenToClient(&point);
    // The parent receives its own client coordinates, and no key state. The WORD casts keep the
    // low 16 bits, so -5 travels as 0xFFFB and reads as -5 again when taken as signed.
    parent->SendMessage(message->message, 0,
                        MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    CRect window;
    GetWindowRect(&window);
    parent->ScreenToClient(&window);
    const std::wstring text = tipText();
    if (window.PtInRect(point) && !text.empty()) {
      // A control attached to an existing window gets no WM_CREATE here, so its tooltip is made
      // now.
      if (toolTip_.m_hWnd == nullptr) createToolTip();
      toolTip_.AddTool(this, text.c_str());
      toolTip_.RelayEvent(message);
    }
  }
  return CStatic::PreTranslateMessage(message);
}
