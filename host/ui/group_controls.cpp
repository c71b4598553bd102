// The host's group control and coupled group control.
#include "hostapi/ui/group_controls.h"

#include <cmath>

#include "hostapi/mfc/font.h"
#include "hostapi/mfc/window_api.h"

IMPLEMENT_DYNAMIC(CRyUiGroupCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRyUiCoupledGroupCtrl, CWnd)

BEGIN_MESSAGE_MAP(CRyUiGroupCtrl, CWnd)
ON_MESSAGE(WM_NCHITTEST, &CRyUiGroupCtrl::OnNcHitTest)
ON_MESSAGE(WM_NCLBUTTONDOWN, &CRyUiGroupCtrl::OnNcLButtonDown)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CRyUiGroupCtrl::OnNcLButtonDblClk)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRyUiGroupCtrl::~CRyUiGroupCtrl() {
  if (theme_ != nullptr) theme_->Release();
}

BOOL CRyUiGroupCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, L"AfxWnd", L"", style, rect, parent, id);
}

void CRyUiGroupCtrl::SetTheme(CRyUiTheme* theme) {
  // The new theme is taken before the old one is let go, so setting the same theme again cannot
  // drop its last reference in between.
  if (theme != nullptr) theme->AddRef();
  if (theme_ != nullptr) theme_->Release();
  theme_ = theme;
}

void CRyUiGroupCtrl::SetGroupFont(CFont* font, BOOL redraw) {
  font_ = font;
  if (redraw && m_hWnd != nullptr) Invalidate();
}

BOOL CRyUiGroupCtrl::AddItem(CWnd* item, LPCTSTR title) {
  // The item must already have a window. It replaces an earlier item and is laid out under the
  // header at once, without waiting for a size message.
  if (item == nullptr || item->m_hWnd == nullptr) return FALSE;
  item_ = item;
  title_ = title != nullptr ? title : L"";
  RECT client{};
  GetClientRect(&client);
  OnSize(0, client.right, client.bottom);
  return TRUE;
}

void CRyUiGroupCtrl::OnChevron() {
  SetMinimized(!minimized_);
  if (item_ != nullptr && item_->m_hWnd != nullptr) item_->ShowWindow(minimized_ ? SW_HIDE : SW_SHOW);
  RepaintFrame();
}

void CRyUiGroupCtrl::RepaintFrame() {
  if (m_hWnd != nullptr) Invalidate();
}

// Every point answers as title; with that code a single press does nothing and a double click
// toggles.
LRESULT CRyUiGroupCtrl::OnNcHitTest(WPARAM, LPARAM) {
  return kRyUiHitTitle;
}

LRESULT CRyUiGroupCtrl::OnNcLButtonDown(WPARAM hit, LPARAM) {
  if (static_cast<LRESULT>(hit) == kRyUiHitChevron) OnChevron();
  return 0;
}

LRESULT CRyUiGroupCtrl::OnNcLButtonDblClk(WPARAM hit, LPARAM) {
  // A double click on the chevron follows a single press that already toggled, so the pair leaves
  // the group as it was.
  if (static_cast<LRESULT>(hit) == kRyUiHitChevron || static_cast<LRESULT>(hit) == kRyUiHitTitle) OnChevron();
  return 0;
}

void CRyUiGroupCtrl::OnSize(UINT, int width, int height) {
  Default();
  if (item_ == nullptr || item_->m_hWnd == nullptr) return;
  // A window lower than its header gives the item height 0 instead of a negative one.
  item_->SetWindowPos(nullptr, 0, headerHeight_, width, std::max(0, height - headerHeight_), SWP_NOZORDER);
}

BEGIN_MESSAGE_MAP(CRyUiCoupledGroupCtrl, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRyUiCoupledGroupCtrl::~CRyUiCoupledGroupCtrl() {
  if (theme_ != nullptr) theme_->Release();
}

BOOL CRyUiCoupledGroupCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, L"AfxWnd", L"", style, rect, parent, id);
}

void CRyUiCoupledGroupCtrl::SetTheme(CRyUiTheme* theme) {
  if (theme != nullptr) theme->AddRef();
  if (theme_ != nullptr) theme_->Release();
  theme_ = theme;
}

void CRyUiCoupledGroupCtrl::SetTopPane(CWnd* pane) {
  top_ = pane;
  LayOut();
}

void CRyUiCoupledGroupCtrl::SetBottomPane(CWnd* pane) {
  bottom_ = pane;
  LayOut();
}

void CRyUiCoupledGroupCtrl::SetTopToWholeRatio(double ratio) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(ratio >= 0 && ratio <= 1)) return;
  ratio_ = ratio;
  LayOut();
}

void CRyUiCoupledGroupCtrl::SetPaneMinimized(CWnd* pane, bool minimized) {
  // Only the bottom pane can be minimized, so it has to be set first; the state stays when another
  // bottom pane takes its place.
  if (pane == nullptr || pane != bottom_) return;
  bottomMinimized_ = minimized;
  LayOut();
}

void CRyUiCoupledGroupCtrl::OnSize(UINT, int, int) {
  Default();
  LayOut();
}

// Puts the top pane above the split and the bottom pane below it. At height 600 and ratio 0.5 the
// split is 300; with the bottom minimized at 144 DPI, titleOnly is 36 and the split 564. Without a
// window it does nothing, so the setters can be called before Create and count at the next layout.
void CRyUiCoupledGroupCtrl::LayOut() {
  if (m_hWnd == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  const int width = client.right, height = client.bottom;
  const int titleOnly = static_cast<int>(std::lround(24 * GetDpiForWindow(m_hWnd) / 96.0));
  int split = static_cast<int>(std::lround(height * ratio_));
  if (bottomMinimized_) split = std::max(0, height - titleOnly);
  if (top_ != nullptr && top_->m_hWnd != nullptr)
    top_->SetWindowPos(nullptr, 0, 0, width, split, SWP_NOZORDER);
  if (bottom_ != nullptr && bottom_->m_hWnd != nullptr) {
    bottom_->SetWindowPos(nullptr, 0, split, width, height - split, SWP_NOZORDER);
  }
}
