#include "lighting/background/show_dlg.h"

#include <cmath>
#include <memory>

#include "hostapi/mfc/gdi.h"

BEGIN_MESSAGE_MAP(CShowDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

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

void CShowDlg::fitOwner() {
  if (owner_ == nullptr || GetSafeHwnd() == nullptr) return;
  CRect area;
  owner_->GetClientRect(&area);
  MoveWindow(0, 0, area.Width(), area.Height(), FALSE);
  ShowWindow(SW_SHOW);
}

void CShowDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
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
    Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(0, 0, width, height), opaque(colour1_), opaque(colour2_),
                                       Gdiplus::REAL(90 - rotation_), FALSE);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    graphics.FillRectangle(&brush, 0, 0, width, height);
    return;
  }
  const double d = std::sqrt(double(width) * width + double(height) * height) / 2;
  const int side = 2 * int(std::ceil(d));
  const auto square = std::make_unique<Gdiplus::Bitmap>(side, side, Gdiplus::PixelFormat32bppARGB);
  {
    Gdiplus::Graphics band(square.get());
    fillDown(band, Gdiplus::Rect(0, 0, side, side / 2), colour1_, colour2_);
    fillDown(band, Gdiplus::Rect(0, side / 2, side, side / 2), colour2_, colour3_);
  }
  const double a = rotation_ * 3.1415926 / 180, c = std::cos(a), s = std::sin(a);
  const double r = d * std::sin(std::atan2(double(height), double(width)) + std::fabs(a));
  const double cx = width / 2.0, cy = height / 2.0;
  const Gdiplus::Point corners[3] = {
      Gdiplus::Point(int(cx - r * s - d * c), int(cy - r * c + d * s)),
      Gdiplus::Point(int(cx - r * s + d * c), int(cy - r * c - d * s)),
      Gdiplus::Point(int(cx + r * s - d * c), int(cy + r * c + d * s)),
  };
  graphics.DrawImage(square.get(), corners, 3);
}
