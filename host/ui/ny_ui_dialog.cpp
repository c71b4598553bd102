/*
 * Gives dialogs controls that follow resizing, tool tips, a remembered placement and stored
 * values, and lets them step aside for an editor command. Resize rules need the window to exist;
 * the client size and control rectangles measured then are the fixed base from which OnSize lays
 * the controls out. Placement is restored in OnInitDialog and stored in OnDestroy under the same
 * key. Placement and stored values both depend on a dialog name and are skipped when it is empty.
 */
#include "hostapi/ui/ny_ui_dialog.h"

#include <algorithm>

#include "host/ui/dialog_placement.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ui/dialog_data.h"

IMPLEMENT_DYNAMIC(CNyUiDialog, CDialog)

BEGIN_MESSAGE_MAP(CNyUiDialog, CDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDHELP, &CNyUiDialog::OnDialogHelp)
END_MESSAGE_MAP()

CNyUiDialog::CNyUiDialog(UINT templateId, CWnd* parent, HINSTANCE dialogResource)
    : CDialog(templateId, parent) {
  SetTemplateInstance(dialogResource);
}

void CNyUiDialog::SetResizeRules(const NyUiResizeRule* rules, std::size_t count) {
  for (std::size_t i = 0; rules != nullptr && i < count; ++i) {
    AddResizeRule(rules[i].controlId, rules[i].flags, rules[i].percent);
  }
}

// The client size is taken while no control has been measured yet, so it matches the control
// rectangles only if the rules are added before the dialog is resized. Several rules for one
// control are kept side by side and add up in ApplyResizeRules.
void CNyUiDialog::AddResizeRule(UINT controlId, UINT flags, int percent) {
  if (measured_.empty()) {
    RECT client;
    if (!::GetClientRect(m_hWnd, &client)) {
      return;  // rules need the dialog's window
    }
    measuredClient_ = SIZE{client.right, client.bottom};
  }
  rules_.push_back({controlId, flags, percent});
  MeasureControl(controlId);
}

void CNyUiDialog::MeasureControl(UINT controlId) {
  if (std::any_of(measured_.begin(), measured_.end(),
                  [&](const Measured& m) { return m.controlId == controlId; })) {
    return;
  }
  CWnd* control = GetDlgItem(static_cast<int>(controlId));
  if (control == nullptr) {
    return;
  }
  RECT rect;
  // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
  // client coordinates, so the rectangle is converted before it is kept.
  control->GetWindowRect(&rect);
  ScreenToClient(&rect);
  measured_.push_back({controlId, rect});
}

void CNyUiDialog::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  if (type != SIZE_MINIMIZED) {
    ApplyResizeRules(width, height);
  }
}

// Every control is placed from where it was when the rules were given, so that sizes going back
// and forth never drift.
void CNyUiDialog::ApplyResizeRules(int width, int height) {
  const int dx = width - measuredClient_.cx;
  const int dy = height - measuredClient_.cy;
  for (const Measured& control : measured_) {
    RECT rect = control.rect;
    for (const NyUiResizeRule& rule : rules_) {
      if (rule.controlId != control.controlId) {
        continue;
      }
      // The rule's share of the change: a dialog grown from 400 to 500 wide has dx 100, so 50
      // percent gives 50. NYUI_MOVE_RIGHT takes a control from 10..90 to 60..140, and
      // NYUI_STRETCH_HORIZONTALLY on top of it makes that 60..190. A dialog smaller than when
      // measured gives negative shares.
      const int x = MulDiv(dx, rule.percent, 100);
      const int y = MulDiv(dy, rule.percent, 100);
      if ((rule.flags & NYUI_MOVE_RIGHT) != 0) {
        rect.left += x;
        rect.right += x;
      }
      if ((rule.flags & NYUI_MOVE_DOWN) != 0) {
        rect.top += y;
        rect.bottom += y;
      }
      if ((rule.flags & NYUI_STRETCH_HORIZONTALLY) != 0) {
        rect.right += x;
      }
      if ((rule.flags & NYUI_STRETCH_VERTICALLY) != 0) {
        rect.bottom += y;
      }
    }
    if (CWnd* window = GetDlgItem(static_cast<int>(control.controlId))) {
      window->MoveWindow(rect.left, rect.top, std::max<LONG>(0, rect.right - rect.left),
                         std::max<LONG>(0, rect.bottom - rect.top));
    }
  }
}

// Before the window exists just the mode is recorded, and OnInitDialog makes the control later.
// Going from one nonzero mode to another keeps the existing control.
void CNyUiDialog::SetToolTipMode(int mode) {
  toolTipMode_ = mode;
  if (mode == 0) {
    if (toolTip_ != nullptr && toolTip_->m_hWnd != nullptr) toolTip_->DestroyWindow();
    toolTip_.reset();
    return;
  }
  MakeToolTip();
}

void CNyUiDialog::MakeToolTip() {
  if (toolTipMode_ == 0 || m_hWnd == nullptr || (toolTip_ != nullptr && toolTip_->m_hWnd != nullptr)) return;
  toolTip_ = std::make_unique<CToolTipCtrl>();
  if (!toolTip_->Create(this)) {
    toolTip_.reset();
    return;
  }
  toolTip_->Activate(TRUE);
}

// The pointer's messages over the dialog reach its tool tips, as the framework's tool tip filter
// hands them on.
BOOL CNyUiDialog::PreTranslateMessage(MSG* message) {
  if (CToolTipCtrl* tip = GetToolTipCtrl(); tip != nullptr && message != nullptr &&
                                            message->message >= WM_MOUSEMOVE &&
                                            message->message <= WM_RBUTTONDBLCLK) {
    tip->RelayEvent(message);
  }
  return CDialog::PreTranslateMessage(message);
}

BOOL CNyUiDialog::OnInitDialog() {
  MakeToolTip();
  const BOOL focusDefault = CDialog::OnInitDialog();
  if (dialogName_.str().empty()) {
    return focusDefault;
  }
  const std::wstring key = PlacementKey();
  const std::optional<POINT> left = Korb::recallDialogPosition(key);
  // A size is applied only together with a recalled position, and only to a dialog with a sizing
  // border; others keep the size of their template.
  const std::optional<SIZE> size = resizable() ? Korb::recallDialogSize(key) : std::nullopt;
  if (left && size) {
    SetWindowPos(nullptr, left->x, left->y, size->cx, size->cy, SWP_NOZORDER);
  } else if (left) {
    SetWindowPos(nullptr, left->x, left->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  return focusDefault;
}

bool CNyUiDialog::resizable() const {
  return (GetStyle() & WS_THICKFRAME) != 0;
}

std::wstring CNyUiDialog::PlacementKey() const {
  if (rootKey_.IsEmpty()) return dialogName_.str();
  return rootKey_.str() + L"\\" + dialogName_.str();
}

// WM_DESTROY arrives while the window still exists, so its rectangle and style can still be read
// here.
void CNyUiDialog::OnDestroy() {
  if (toolTip_ != nullptr && toolTip_->m_hWnd != nullptr) toolTip_->DestroyWindow();
  toolTip_.reset();
  if (!dialogName_.str().empty()) {
    RECT placed;
    GetWindowRect(&placed);
    if (resizable()) {
      Korb::rememberDialogPlacement(PlacementKey(), placed);
    } else {
      Korb::rememberDialogPosition(PlacementKey(), POINT{placed.left, placed.top});
    }
  }
  CDialog::OnDestroy();
}

void CNyUiDialog::OnDialogHelp() {
  nyedHelp(nullptr, helpTag_.GetString(), 0);
}

INT_PTR CNyUiDialog::DoModal() {
  editorCommandCancelled_ = false;
  return CDialog::DoModal();
}

// A modal dialog keeps its owner disabled, so the main window has to be enabled for the user to
// work in it during the command. CompleteEditorCommand disables it again.
void CNyUiDialog::BeginEditorCommand() {
  ShowWindow(SW_HIDE);
  ::EnableWindow(nyedGetMainWindow(), TRUE);
}

void CNyUiDialog::CompleteEditorCommand(BOOL restoreDialog) {
  ::EnableWindow(nyedGetMainWindow(), FALSE);
  if (restoreDialog) {
    ShowWindow(SW_SHOW);
  }
}

// The flag is set before OnCancel so that an override can tell this cancel from the user's own.
// DoModal clears it for the next run.
void CNyUiDialog::CancelEditorCommand() {
  editorCommandCancelled_ = true;
  OnCancel();
}

BOOL CNyUiDialog::GetDialogData(LPCTSTR key, int& value) const {
  if (dialogName_.IsEmpty()) return FALSE;
  return nyuiGetDialogData(dialogName_.GetString(), key, value) ? TRUE : FALSE;
}

BOOL CNyUiDialog::SetDialogData(LPCTSTR key, int value) {
  if (dialogName_.IsEmpty()) return FALSE;
  return nyuiSetDialogData(dialogName_.GetString(), key, value) ? TRUE : FALSE;
}

BOOL CNyUiDialog::GetDialogData(LPCTSTR key, CString& text) const {
  // Read into a local first, so the caller's text stays as it was when nothing is found.
  std::wstring kept;
  if (dialogName_.IsEmpty() || !nyuiGetDialogData(dialogName_.GetString(), key, kept)) return FALSE;
  text = kept.c_str();
  return TRUE;
}

BOOL CNyUiDialog::SetDialogData(LPCTSTR key, LPCTSTR text) {
  if (dialogName_.IsEmpty()) return FALSE;
  return nyuiSetDialogData(dialogName_.GetString(), key, text) ? TRUE : FALSE;
}
