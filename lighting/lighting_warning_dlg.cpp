/*
 * Runs a modal warning whose outcome is read from answer() once it has closed. OnInitDialog first
 * settles whether to ask at all: a running script or LISP expression confirms, and a remembered
 * answer is reused. Otherwise it sets the texts, shows the layout's buttons and moves the controls
 * to fit the message. The buttons, Enter and Escape then set answer_ and end the dialog. The hide
 * bit has to be set before the dialog runs, since OnInitDialog derives the dialog-data key from
 * it.
 */
#include "lighting/lighting_warning_dlg.h"

#include <iterator>

#include "core/host_helpers.h"
#include "core/resource_handle_switch.h"
#include "hostapi/ed/environment.h"
#include "hostapi/mfc/font.h"
#include "lighting/lighting_resources.h"

namespace {

// The ids 2191 to 2194 must stay together: the message map sends that whole range to
// OnAnswerButton, including the Cancel of the Yes/No layout.
enum Control : int {
  kDoNotShowAgain = 2085,
  kAlone = 2191,
  kYes = 2194,
  kNo = 2193,
  kYesNoCancel = 2192,
  kContinue = 2141,
  kContinueCancel = 2140,
  kOk = 2139,
  kOkCancel = 2137,
  kHelp = 2138,
};
constexpr int kMessageControl = 0xFFFF;
constexpr int kMessageArea = 80;
constexpr int kScriptBits = 4 | 32;  // CMDACTIVE: a script or a LISP expression

struct HideKey {
  unsigned bit;
  const wchar_t* key;
};
constexpr HideKey kHideKeys[] = {
    {1, L"TimeZoneUpdated"}, {4, L"TurnOnSun"}, {8, L"HardwareLimitation"}, {0x20000, L"RenderMissInsunits"}};

// Indexed by layout_, with 0 for an empty place. The layout numbers tested in applyLayout and the
// help handlers depend on this row order.
constexpr int kButtonGroups[][3] = {{kYes, kNo, kYesNoCancel},
                                    {kContinue, kContinueCancel, 0},
                                    {kContinue, kContinueCancel, 0},
                                    {kOk, kOkCancel, kHelp},
                                    {kAlone, 0, 0}};
constexpr int kMovedControls[] = {kYes,  kNo,       kYesNoCancel,    kOk,    kOkCancel,
                                  kHelp, kContinue, kContinueCancel, kAlone, kDoNotShowAgain};

}  // namespace

std::wstring HideWarningKey(unsigned bit) {
  // The bit is compared whole, not as a mask: 1 gives TimeZoneUpdated, while 1 | 4 = 5 gives an
  // empty key.
  for (const HideKey& entry : kHideKeys) {
    if (entry.bit == bit) return entry.key;
  }
  return {};
}

IMPLEMENT_DYNAMIC(NyVwWarningDlg, CNyUiDialog)

BEGIN_MESSAGE_MAP(NyVwWarningDlg, CNyUiDialog)
ON_COMMAND_RANGE(kAlone, kYes, &NyVwWarningDlg::OnAnswerButton)
ON_COMMAND_RANGE(kOk, kOk, &NyVwWarningDlg::OnAnswerButton)
ON_COMMAND_RANGE(kContinue, kContinue, &NyVwWarningDlg::OnAnswerButton)
ON_COMMAND_RANGE(kOkCancel, kOkCancel, &NyVwWarningDlg::OnCancelButton)
ON_COMMAND_RANGE(kContinueCancel, kContinueCancel, &NyVwWarningDlg::OnCancelButton)
ON_BN_CLICKED(kHelp, &NyVwWarningDlg::OnHelpButton)
ON_MESSAGE(WM_HELP, &NyVwWarningDlg::OnHelp)
END_MESSAGE_MAP()

NyVwWarningDlg::NyVwWarningDlg(const std::wstring& title, const std::wstring& message, int layout, bool,
                               const std::wstring& helpTag)
    : CNyUiDialog(kLightingWarningDialogId, nullptr, lightingResources()),
      title_(title),
      message_(message),
      helpTag_(helpTag),
      layout_(layout) {
  const ResourceHandleSwitch resources(lightingResources());
  SetContextHelpPrefix(L"LGHT");
  SetHelpTag(helpTag_.c_str());
}

bool NyVwWarningDlg::isShown(int id) const {
  CWnd* control = GetDlgItem(id);
  return control != nullptr && control->IsWindowVisible();
}

BOOL NyVwWarningDlg::OnInitDialog() {
  SetDialogName(L"Lighting:WarningDlg");
  CNyUiDialog::OnInitDialog();
  key_ = HideWarningKey(hideBit_);
  const int active = getIntSysVar(L"CMDACTIVE");
  // The mask is 36, so a CMDACTIVE of 5 (1 + 4) confirms without asking, while a value of 1 goes
  // on to the checks below.
  if (active > 0 && (active & kScriptBits) != 0) {
    answer_ = kConfirmed;
    EndDialog(IDOK);
    return TRUE;
  }
  int remembered = 0;
  // The host's flag alone is not enough: without a key or stored data there is no answer to reuse,
  // and the dialog is shown.
  if (nyedGetMoreHideWarningDialogs(hideBit_) && !key_.empty() && GetDialogData(key_.c_str(), remembered)) {
    answer_ = remembered;
    EndDialog(IDOK);
    return TRUE;
  }
  SetWindowText(title_.c_str());
  SetDlgItemText(kMessageControl, message_.c_str());
  applyLayout();
  CheckDlgButton(kDoNotShowAgain, BST_UNCHECKED);
  FitMessageHeight();
  return TRUE;
}

void NyVwWarningDlg::applyLayout() {
  for (const int id : kMovedControls) {
    // The check box is in the list because it moves with the buttons, but it stays visible in each
    // layout.
    if (id != kDoNotShowAgain && GetDlgItem(id) != nullptr) GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  if (layout_ < 0 || layout_ >= static_cast<int>(std::size(kButtonGroups))) return;
  for (const int id : kButtonGroups[layout_]) {
    if (id != 0 && GetDlgItem(id) != nullptr) GetDlgItem(id)->ShowWindow(SW_SHOW);
  }
  if (layout_ == 1 || layout_ == 2) {
    SetDlgItemText(kContinue, lightingString(2632).c_str());
    SetDlgItemText(kContinueCancel, lightingString(2631).c_str());
  }
}

void NyVwWarningDlg::remember(int answer) {
  // Confirming and declining come through here and cancelling does not, so a cancel is not stored
  // even with the box checked.
  if (IsDlgButtonChecked(kDoNotShowAgain) == BST_CHECKED) {
    nyedSetMoreHideWarningDialogs(hideBit_, true);
    if (!key_.empty()) SetDialogData(key_.c_str(), answer);
  }
  answer_ = answer;
}

void NyVwWarningDlg::OnAnswerButton(UINT id) {
  const bool yesShown = isShown(kYes);
  if (id == kNo) {
    remember(kDeclined);
    EndDialog(IDOK);
    return;
  }
  if (id == kYesNoCancel) {
    OnCancelButton(id);
    return;
  }
  // Yes counts while it is visible, the other confirming buttons while it is not; an id that fails
  // this leaves the dialog open.
  const bool closes = id == kYes ? yesShown : (id == kOk || id == kContinue || id == kAlone) && !yesShown;
  if (!closes) return;
  remember(kConfirmed);
  EndDialog(IDOK);
}

void NyVwWarningDlg::OnCancelButton(UINT) {
  answer_ = kCancelled;
  EndDialog(IDCANCEL);
}

void NyVwWarningDlg::OnOK() {
  // Enter stands for Yes where that is shown and for OK otherwise. OnAnswerButton takes kOk even
  // when its button is hidden, so Enter also confirms the Continue layouts.
  OnAnswerButton(isShown(kYes) ? kYes : kOk);
}

void NyVwWarningDlg::OnCancel() {
  answer_ = kCancelled;
  EndDialog(IDCANCEL);
}

void NyVwWarningDlg::OnHelpButton() {
  if (layout_ == 3 || layout_ == 4) OnDialogHelp();
}

LRESULT NyVwWarningDlg::OnHelp(WPARAM, LPARAM) {
  if (layout_ == 3 || layout_ == 4) OnDialogHelp();
  return TRUE;
}

SIZE NyVwWarningDlg::measureLine(const std::wstring& line, HDC context) {
  SIZE extent{0, 0};
  GetTextExtentPoint32W(context, line.c_str(), static_cast<int>(line.size()), &extent);
  return extent;
}

// Controls move relative to where they are now, so a second call on the same dialog would shift
// them again.
void NyVwWarningDlg::FitMessageHeight() {
  CWnd* message = GetDlgItem(kMessageControl);
  CFont* font = GetFont();
  if (message == nullptr || font == nullptr) return;
  RECT area{};
  message->GetWindowRect(&area);
  const LONG width = area.right - area.left;
  HDC context = ::GetDC(message->m_hWnd);
  // A fresh context holds the system font; measuring needs the dialog's, and the former one is put
  // back before the context is released.
  const HGDIOBJ kept = SelectObject(context, static_cast<HFONT>(*font));
  int lines = 0;
  LONG lineHeight = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = message_.find(L'\n', start);
    const SIZE extent =
        measureLine(message_.substr(start, end == std::wstring::npos ? end : end - start), context);
    // A message area of no width cannot wrap: each line of the text is one line.
    lines += width > 0 ? static_cast<int>(extent.cx / width) + 1 : 1;
    lineHeight = extent.cy;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  SelectObject(context, kept);
  ::ReleaseDC(message->m_hWnd, context);
  if (lineHeight == 0) return;
  // A 650-pixel line in an area 300 wide counts as 650 / 300 + 1 = 3 lines; at 16 pixels each they
  // take 48, so shift is 80 - 48 = 32 and the controls move up. Six such lines give 80 - 96 = -16
  // and move them down.
  const int shift = kMessageArea - static_cast<int>(lineHeight) * lines;
  for (const int id : kMovedControls) {
    CWnd* control = GetDlgItem(id);
    if (control == nullptr) continue;
    RECT placed{};
    control->GetWindowRect(&placed);
    ScreenToClient(&placed);
    control->SetWindowPos(nullptr, placed.left, placed.top - shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  RECT dialog{};
  GetWindowRect(&dialog);
  // The dialog's height changes by the same amount, which keeps the margin below the buttons.
  SetWindowPos(nullptr, 0, 0, dialog.right - dialog.left, dialog.bottom - dialog.top - shift,
               SWP_NOMOVE | SWP_NOZORDER);
}
