/*
 * Builds and lays out the pane that shows where the drawing is located. CreateLocationGroup puts a
 * collapsible group into the pane's window, gives it theme and fonts, and adds a text control that
 * BuildLocationText fills. RefreshLocationText later refills that text, but holds back while the
 * modal flag shared by the panes is set. A click on the chevron folds the inner group and makes an
 * enclosing coupled control lay itself out again. The inner windows start with empty rectangles,
 * so the group gets its place from a WM_SIZE that arrives after CreateLocationGroup.
 */
#include "lighting/light_group_ctrl.h"

#include <cmath>
#include <cstdio>

#include "core/host_helpers.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/ed/time_zones.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/system_metrics.h"
#include "lighting/geographic_location.h"
#include "lighting/lighting_resources.h"
#include "lighting/location_names.h"

namespace {

constexpr unsigned kTitleString = 2489;
constexpr int kHeaderHeight = 22;

// Whether the host shows a modal dialog: the pane does not change its text under one.
bool modalShown = false;
// Counts the live panes. The first one registers the modal callback and the last one removes it,
// so a single registration serves them all.
int groupsListening = 0;

void modalStateChanged(bool modal) {
  modalShown = modal;
}

const wchar_t* themeName(BYTE paletteStyle) {
  return paletteStyle == 1 ? L"PropertyPalette" : L"DIALOGTHEME";
}

std::wstring degreesText(double value) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%.4f", value);
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CLightTextWnd, CRyUiRichEditCtrl)
IMPLEMENT_DYNAMIC(CLightGroupCtrlEx, CRyUiGroupCtrl)
IMPLEMENT_DYNAMIC(CLightGroupCtrl, CRyUiGroupCtrl)

BEGIN_MESSAGE_MAP(CLightGroupCtrlEx, CRyUiGroupCtrl)
ON_MESSAGE(WM_NCLBUTTONDOWN, &CLightGroupCtrlEx::OnNcLButtonDown)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CLightGroupCtrlEx::OnNcLButtonDblClk)
END_MESSAGE_MAP()

void CLightGroupCtrlEx::toggleChevron() {
  OnChevron();
  CWnd* pane = GetParent();
  // The coupled control is the grandparent: it holds the pane, which holds this group. Without
  // one, only the group itself folds.
  auto* coupled = pane != nullptr ? dynamic_cast<CRyUiCoupledGroupCtrl*>(pane->GetParent()) : nullptr;
  if (coupled == nullptr) return;
  // IsMinimized is read after OnChevron, so the pane is given the state that call left behind.
  coupled->SetPaneMinimized(pane, IsMinimized());
  RECT client{};
  coupled->GetClientRect(&client);
  // The size sent is the control's present one; the message serves only to run its layout again
  // with the pane's new state.
  coupled->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

LRESULT CLightGroupCtrlEx::OnNcLButtonDown(WPARAM hit, LPARAM) {
  if (static_cast<LRESULT>(hit) != kRyUiHitChevron) return CRyUiGroupCtrl::OnNcLButtonDown(hit, 0);
  Default();
  toggleChevron();
  SetFocus();
  return 0;
}

LRESULT CLightGroupCtrlEx::OnNcLButtonDblClk(WPARAM hit, LPARAM) {
  const auto code = static_cast<LRESULT>(hit);
  // Unlike the single click, a double click on the title folds the group as well.
  if (code != kRyUiHitChevron && code != kRyUiHitTitle) return CRyUiGroupCtrl::OnNcLButtonDblClk(hit, 0);
  Default();
  toggleChevron();
  return 0;
}

BEGIN_MESSAGE_MAP(CLightGroupCtrl, CRyUiGroupCtrl)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_NCPAINT, &CLightGroupCtrl::OnNonClient)
ON_MESSAGE(WM_NCCALCSIZE, &CLightGroupCtrl::OnNonClient)
ON_MESSAGE(WM_NCHITTEST, &CLightGroupCtrl::OnNonClient)
END_MESSAGE_MAP()

CLightGroupCtrl::CLightGroupCtrl(BYTE paletteStyle) : text_(new CLightTextWnd), paletteStyle_(paletteStyle) {
  if (groupsListening++ == 0) nyedAddModalStateCallback(&modalStateChanged);
}

CLightGroupCtrl::~CLightGroupCtrl() {
  // groupFont_ is left out because it belongs to the theme; textFont_ is the pane's own copy.
  delete text_;
  delete textFont_;
  delete group_;
  // OnDestroy clears theme_ after its release, so the reference is given back once whether or not
  // the window was destroyed first.
  if (theme_ != nullptr) theme_->Release();
  if (--groupsListening == 0) nyedRemoveModalStateCallback(&modalStateChanged);
}

void CLightGroupCtrl::SetMinimized(bool minimized) {
  CRyUiGroupCtrl::SetMinimized(minimized);
}

int CLightGroupCtrl::chevronMargin() {
  const DWORD version = GetVersion();
  const int major = static_cast<int>(version & 0xFF), minor = static_cast<int>((version >> 8) & 0xFF);
  // Scales the caption height, then rounds up to an even number. On a version with a nonzero minor
  // number, a caption of 22 gives 198 / 17 = 11, made 12, and the result is 19.
  int margin = GetSystemMetrics(SM_CYCAPTION) * 9 / (major >= 5 && minor != 0 ? 17 : 16);
  margin = std::max(margin, 2);
  margin += margin % 2;
  return margin + 7;
}

LRESULT CLightGroupCtrl::OnNonClient(WPARAM, LPARAM) {
  // The frame is a plain window's, not a group's title bar.
  return Default();
}

void CLightGroupCtrl::OnSize(UINT, int width, int height) {
  // Sizes that come before CreateLocationGroup has made the inner group, or that are zero, are
  // ignored.
  if (width == 0 || height == 0 || group_ == nullptr || group_->m_hWnd == nullptr) return;
  Default();
  RECT client{};
  GetClientRect(&client);
  if (chevronRight_) {
    client.right -= chevronMargin();
  } else {
    client.left += chevronMargin();
  }
  int shownHeight = client.bottom - client.top;
  // A folded group keeps the height it has now instead of being stretched over the pane; the new
  // height is used only when its own is zero.
  if (group_->IsMinimized()) {
    RECT placed{};
    group_->GetWindowRect(&placed);
    shownHeight = placed.bottom - placed.top > 0 ? placed.bottom - placed.top : height;
  }
  group_->SetWindowPos(nullptr, client.left, client.top, client.right - client.left, shownHeight,
                       SWP_NOZORDER);
}

void CLightGroupCtrl::OnDestroy() {
  // Only the windows go here. The C++ objects stay until the destructor, so textWindow() can still
  // return a control whose m_hWnd is null.
  if (text_ != nullptr && text_->m_hWnd != nullptr) text_->DestroyWindow();
  if (theme_ != nullptr) {
    theme_->Release();
    theme_ = nullptr;
  }
  if (group_ != nullptr && group_->m_hWnd != nullptr) group_->DestroyWindow();
  Default();
}

void CreateLocationGroup(CLightGroupCtrl& group, CSunProInspectorContainerBase* container) {
  group.container_ = container;
  auto* collapsible = new CLightGroupCtrlEx;
  if (!collapsible->Create(WS_CHILD | WS_VISIBLE, RECT{}, &group, 0)) {
    // group_ has not been set yet, so the destructor will not delete this object a second time.
    delete collapsible;
    return;
  }
  group.group_ = collapsible;
  if (group.theme_ == nullptr) group.theme_ = CRyUiThemeManager::GetTheme(themeName(group.paletteStyle_));
  if (group.theme_ != nullptr) {
    collapsible->SetTheme(group.theme_);
    group.groupFont_ = CFont::FromHandle(group.theme_->GetFont(7));
    collapsible->SetGroupFont(group.groupFont_, TRUE);
    if (group.textFont_ == nullptr) {
      LOGFONTW description;
      // Copies the theme's font by its description, so the pane owns the text font and deletes it
      // itself.
      if (GetObjectW(group.theme_->GetFont(6), sizeof description, &description) != 0) {
        group.textFont_ = new CFont;
        group.textFont_->CreateFontIndirect(&description);
      }
    }
  }
  // The header height is meant for 96 dpi; at 144 dpi, 22 becomes 33.
  collapsible->SetHeaderHeight(
      static_cast<int>(std::lround(kHeaderHeight * GetDpiForWindow(group.m_hWnd) / 96.0)));
  collapsible->SetMinimized(false);
  CLightTextWnd* text = group.text_;
  if (text == nullptr) return;
  text->group = &group;
  if (!text->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE, RECT{}, collapsible, 0))
    return;
  if (group.textFont_ != nullptr) text->SetFont(group.textFont_, TRUE);
  // Forced, so that a new pane shows latitude and longitude 0 rather than no text when the
  // location cannot be read.
  BuildLocationText(*text, true);
  text->ShowWindow(SW_SHOW);
  collapsible->AddItem(text, lightingString(kTitleString).c_str());
}

void RefreshLocationText(CLightGroupCtrl& group) {
  CLightTextWnd* text = group.textWindow();
  // A refresh skipped under a modal dialog is not remembered: modalStateChanged only sets the
  // flag, so the text waits for the next call.
  if (text == nullptr || text->m_hWnd == nullptr || !isActiveDocumentWorkingDatabase() || modalShown) return;
  if (BuildLocationText(*text, false)) {
    group.Invalidate();
    group.UpdateWindow();
  }
}

bool BuildLocationText(CLightTextWnd& text, bool force) {
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return false;
  double latitude = 0, longitude = 0;
  if (readGeographicLocation(database, latitude, longitude) == GeographicLocation::kUnreadable) {
    // Returns before ClearText, so an unforced refresh leaves the former text standing.
    if (!force) return false;
    latitude = longitude = 0;
  }
  text.ClearText();
  std::wstring region, city;
  GetLocationNames(latitude, longitude, region, city);
  std::wstring timeZone;
  nyedGetTimeZoneDescription(getIntSysVar(L"TIMEZONE"), timeZone);
  text.AppendText(lightingString(2860) + L" ", true);
  text.AppendText(city + L"\n", false);
  text.AppendText(lightingString(2923), true);
  text.AppendText(timeZone + L"\n", false);
  text.AppendText(lightingString(2883), true);
  text.AppendText(degreesText(latitude) + L"\n", false);
  text.AppendText(lightingString(2884), true);
  // Zero counts as positive here and for the longitude below; only a negative value picks the
  // other direction string.
  text.AppendText(lightingString(latitude < 0 ? 2487 : 2483) + L"\n", false);
  text.AppendText(lightingString(2885), true);
  text.AppendText(degreesText(longitude) + L"\n", false);
  text.AppendText(lightingString(2886), true);
  text.AppendText(lightingString(longitude < 0 ? 2490 : 2474), false);
  text.CommitText();
  return true;
}
