/*
 * Fills a window with a two- or three-colour gradient and keeps it as large as its owner's client
 * area. The setters only store kind, colours and rotation; OnEraseBkgnd passes the client size to
 * paint, which reads them, so a change shows at the next erase. A tip made on demand by showTip
 * covers the window: PreTranslateMessage feeds it mouse messages, OnSize keeps its area current
 * and OnDestroy takes it down.
 */
#include "lighting/background/show_dlg.h"

#include <cmath>
#include <cwchar>
#include <memory>

#include "core/resource_handle_switch.h"
#include "hostapi/mfc/gdi.h"
#include "lighting/lighting_resources.h"

BEGIN_MESSAGE_MAP(CShowDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr unsigned kStrSolidTip = 5369, kStrTwoColourTip = 5370, kStrThreeColourTip = 5371;
constexpr UINT_PTR kTipTool = 1;

Gdiplus::Color opaque(COLORREF colour) {
  return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A band of `from` to `to` down the rectangle.
void fillDown(Gdiplus::Graphics& graphics, const Gdiplus::Rect& band, COLORREF from, COLORREF to) {
  Gdiplus::LinearGradientBrush brush(band, opaque(from), opaque(to), 90.0f, FALSE);
  brush.SetWrapMode(Gdiplus::WrapModeTile);
  graphics.FillRectangle(&brush, band);
}

}  // namespace

BOOL CShowDlg::Create(CWnd* parent) {
  return CDialog::Create(kTemplateId, parent);
}

BOOL CShowDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  fitOwner();
  return TRUE;
}

// Does nothing before the window exists, so OnInitDialog makes the first fit. MoveWindow can bring
// OnSize, which calls back here only while the two sizes differ, so the pair comes to rest once
// they match.
void CShowDlg::fitOwner() {
  if (owner_ == nullptr || GetSafeHwnd() == nullptr) return;
  CRect area;
  owner_->GetClientRect(&area);
  MoveWindow(0, 0, area.Width(), area.Height(), FALSE);
  ShowWindow(SW_SHOW);
}

// A two-colour gradient of equal colours is described as solid, without its rotation.
CString CShowDlg::describe() const {
  if (kind_ != kTwoColours && kind_ != kThreeColours) return CString();
  const ResourceHandleSwitch resources(lightingResources());
  wchar_t text[160] = {};
  const auto r = [](COLORREF c) { return int(GetRValue(c)); };
  const auto g = [](COLORREF c) { return int(GetGValue(c)); };
  const auto b = [](COLORREF c) { return int(GetBValue(c)); };
  if (kind_ == kThreeColours) {
    std::swprintf(text, 160, lightingString(kStrThreeColourTip).c_str(), r(colour1_), g(colour1_),
                  b(colour1_), r(colour2_), g(colour2_), b(colour2_), r(colour3_), g(colour3_), b(colour3_),
                  rotation_);
  } else if (colour1_ == colour2_) {
    std::swprintf(text, 160, lightingString(kStrSolidTip).c_str(), r(colour1_), g(colour1_), b(colour1_));
  } else {
    std::swprintf(text, 160, lightingString(kStrTwoColourTip).c_str(), r(colour1_), g(colour1_), b(colour1_),
                  r(colour2_), g(colour2_), b(colour2_), rotation_);
  }
  return CString(text);
}

// The text is kept even without a window. When the tip cannot be created its pointer is dropped,
// so the next call tries again.
void CShowDlg::showTip(const CString& text) {
  tipText_ = text;
  if (GetSafeHwnd() == nullptr) return;
  if (tip_ == nullptr) {
    tip_ = std::make_unique<CToolTipCtrl>();
    if (!tip_->Create(this)) {
      tip_.reset();
      return;
    }
  }
  CRect client;
  GetClientRect(&client);
  tip_->AddTool(this, tipText_.GetString(), &client, kTipTool);
  tip_->Activate(TRUE);
  tipActive_ = true;
}

BOOL CShowDlg::PreTranslateMessage(MSG* message) {
  if (tipActive_ && tip_ != nullptr && message != nullptr && message->message >= WM_MOUSEMOVE &&
      message->message <= WM_RBUTTONDBLCLK) {
    tip_->RelayEvent(message);
  }
  return CDialog::PreTranslateMessage(message);
}

void CShowDlg::OnDestroy() {
  // Cleared first, so that PreTranslateMessage stops relaying before the tip goes.
  tipActive_ = false;
  if (tip_ != nullptr && tip_->GetSafeHwnd() != nullptr) tip_->DestroyWindow();
  tip_.reset();
  CDialog::OnDestroy();
}

void CShowDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  if (tip_ != nullptr && tip_->GetSafeHwnd() != nullptr) {
    const CRect client(0, 0, width, height);
    tip_->SetToolRect(this, kTipTool, &client);
  }
  if (owner_ == nullptr) return;
  CRect area;
  owner_->GetClientRect(&area);
  if (area.Width() != width || area.Height() != height) fitOwner();
}

BOOL CShowDlg::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (dc != nullptr) paint(dc->GetSafeHdc(), client.Width(), client.Height());
  return TRUE;
}

// The three-colour band is drawn upright on a square as large as the window's diagonal and turned
// onto the window, so that it runs along the rotated vertical axis over the whole window.
void CShowDlg::paint(HDC dc, int width, int height) const {
  if (width <= 0 || height <= 0 || (kind_ != kTwoColours && kind_ != kThreeColours)) return;
  Gdiplus::Graphics graphics(dc);
  if (kind_ == kTwoColours) {
    // GDI+ counts the angle clockwise from the x axis: rotation 0 gives 90, top to bottom, and
    // rotation 90 gives 0, left to right.
    Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(0, 0, width, height), opaque(colour1_), opaque(colour2_),
                                       Gdiplus::REAL(90 - rotation_), FALSE);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    graphics.FillRectangle(&brush, 0, 0, width, height);
    return;
  }
  const double d = std::sqrt(double(width) * width + double(height) * height) / 2;
  // Rounding up before doubling keeps the side even, so two bands of side / 2 fill the square and
  // meet in colour2_.
  const int side = 2 * int(std::ceil(d));
  const auto square = std::make_unique<Gdiplus::Bitmap>(side, side, Gdiplus::PixelFormat32bppARGB);
  {
    Gdiplus::Graphics band(square.get());
    fillDown(band, Gdiplus::Rect(0, 0, side, side / 2), colour1_, colour2_);
    fillDown(band, Gdiplus::Rect(0, side / 2, side, side / 2), colour2_, colour3_);
  }
  const double a = rotation_ * 3.1415926 / 180, c = std::cos(a), s = std::sin(a);
  // Half the band's length along the turned axis, so that the outer colours end at the window's
  // corners. For a 300 by 400 window d is 250; r is about 200 unrotated, half the height, and
  // about 150 at 90 degrees, half the width.
  const double r = d * std::sin(std::atan2(double(height), double(width)) + std::fabs(a));
  const double cx = width / 2.0, cy = height / 2.0;
  // DrawImage takes the upper left, upper right and lower left corners and derives the fourth.
  const Gdiplus::Point corners[3] = {
      Gdiplus::Point(int(cx - r * s - d * c), int(cy - r * c + d * s)),
      Gdiplus::Point(int(cx - r * s + d * c), int(cy - r * c - d * s)),
      Gdiplus::Point(int(cx + r * s - d * c), int(cy + r * c + d * s)),
  };
  graphics.DrawImage(square.get(), corners, 3);
}
