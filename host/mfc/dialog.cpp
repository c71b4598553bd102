/*
 * Takes a dialog from its template to its result. DoModal and Create both load the template and
 * pass it to CreateFromTemplate, which makes the window and sends WM_INITDIALOG. A modal run then
 * shows the window and loops until EndDialog stores a result and hides it; the window itself is
 * destroyed as RunModal returns. The members modal_, modalEnded_ and modalResult_ carry the state
 * between the handlers and the loop.
 */
#include "hostapi/mfc/dialog.h"

#include "host/mfc/dialog_template.h"
#include "host/mfc/focus.h"
#include "host/mfc/window.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/mfc/module_state.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::HandleOK)
ON_COMMAND(IDCANCEL, &CDialog::HandleCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// The first control that takes the focus by the Tab key.
HWND firstTabStop(HWND dialog) {
  // Looks at direct children, so a tab stop inside a nested page is not found.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0 && IsWindowVisible(child) &&
        IsWindowEnabled(child)) {
      return child;
    }
  }
  return nullptr;
}

// The owner cannot be used while a modal dialog is open over it.
class OwnerDisabled {
 public:
  // An owner that was already disabled, say by an outer modal dialog, must stay so afterwards;
  // that is why the earlier state is kept.
  explicit OwnerDisabled(HWND owner) : owner_(owner), wasEnabled_(IsWindowEnabled(owner) != FALSE) {
    if (wasEnabled_) {
      EnableWindow(owner_, FALSE);
    }
  }
  ~OwnerDisabled() {
    if (wasEnabled_ && IsWindow(owner_)) {
      EnableWindow(owner_, TRUE);
    }
  }
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  HWND owner_;
  bool wasEnabled_;
};

// The host tells who listens that a modal dialog is shown, for as long as it runs.
class ModalRun {
 public:
  ModalRun() { Korb::noteModalDialog(true); }
  ~ModalRun() { Korb::noteModalDialog(false); }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;
};

// The window goes when the modal run ends, also by an exception.
class ModalWindow {
 public:
  // Holds the dialog and not its handle, because the guard is made before the window exists.
  explicit ModalWindow(CDialog& dialog) : dialog_(dialog) {}
  ~ModalWindow() {
    if (IsWindow(dialog_.m_hWnd)) {
      DestroyWindow(dialog_.m_hWnd);
    }
  }
  ModalWindow(const ModalWindow&) = delete;
  ModalWindow& operator=(const ModalWindow&) = delete;

 private:
  CDialog& dialog_;
};

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() = default;

HWND CDialog::OwnerWindow() const {
  HWND owner = parent_ != nullptr ? parent_->m_hWnd : nullptr;
  // Climbs from a child window to its top-level window, so that a dialog opened from a page
  // disables the whole window around the page.
  while (IsWindow(owner) && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD) != 0) {
    owner = ::GetParent(owner);
  }
  return IsWindow(owner) ? owner : nyedGetMainWindow();
}

std::unique_ptr<Korb::DialogTemplate> CDialog::LoadTemplate() const {
  auto loaded = std::make_unique<Korb::DialogTemplate>();
  HINSTANCE instance = templateInstance_ != nullptr ? templateInstance_ : AfxGetResourceHandle();
  if (!Korb::loadDialogTemplate(instance, templateId_, *loaded)) {
    return nullptr;
  }
  return loaded;
}

BOOL CDialog::CreateFromTemplate(const Korb::DialogTemplate& dialogTemplate, HWND owner) {
  if (m_hWnd != nullptr || Korb::createDialogWindow(dialogTemplate, *this, owner) == nullptr) {
    return FALSE;
  }
  HWND first = firstTabStop(m_hWnd);
  // The handler answers nonzero to let the focus go to the first tab stop. It may also destroy the
  // window or set the focus itself, so both are checked again afterwards.
  const LRESULT setFocus = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  if (IsWindow(m_hWnd) && setFocus != 0 && first != nullptr && !Korb::isWithin(::GetFocus(), m_hWnd)) {
    ::SetFocus(first);
  }
  return IsWindow(m_hWnd);
}

INT_PTR CDialog::DoModal() {
  const std::unique_ptr<Korb::DialogTemplate> dialogTemplate = LoadTemplate();
  return dialogTemplate != nullptr ? RunModal(*dialogTemplate) : -1;
}

INT_PTR CDialog::RunModal(const Korb::DialogTemplate& dialogTemplate) {
  if (m_hWnd != nullptr) {
    return -1;
  }
  const HWND owner = OwnerWindow();
  modal_ = true;
  // Reset before the window is made, because OnInitDialog may already call EndDialog.
  modalEnded_ = false;
  modalResult_ = -1;
  // These guards end in reverse order: the window is destroyed, then the end of the modal run is
  // announced, and the owner is enabled last. The order holds for the early return and for
  // exceptions too.
  OwnerDisabled ownerDisabled(owner);
  const ModalRun modalRun;
  ModalWindow window(*this);
  if (!CreateFromTemplate(dialogTemplate, owner)) {
    modal_ = false;
    return -1;
  }
  // False when the dialog ended itself during WM_INITDIALOG. It is then never shown, and its
  // result is still returned.
  if (ContinueModal()) {
    ShowWindow(SW_SHOW);
    RunModalLoop();
    Korb::Testkit::UiDriver::instance().noteModalEnd(modalEnded_ ? modalResult_ : IDCANCEL);
  }
  modal_ = false;
  // A loop that stops without EndDialog, for example because the window was destroyed, counts as a
  // cancel.
  return modalEnded_ ? modalResult_ : IDCANCEL;
}

void CDialog::RunModalLoop() {
  Korb::Testkit::UiDriver::instance().runDialog(*this);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  templateId_ = templateId;
  parent_ = parent;
  const std::unique_ptr<Korb::DialogTemplate> dialogTemplate = LoadTemplate();
  // A child dialog lives inside the window it was made for, as Windows makes it; any other is owned
  // by the top-level window above that one.
  const bool child = (dialogTemplate != nullptr && (dialogTemplate->style & WS_CHILD) != 0 &&
                      parent_ != nullptr && IsWindow(parent_->m_hWnd));
  if (dialogTemplate == nullptr ||
      !CreateFromTemplate(*dialogTemplate, child ? parent_->m_hWnd : OwnerWindow())) {
    return FALSE;
  }
  // The window is made without WS_VISIBLE and the template keeps the flag, so a modeless dialog
  // appears once its controls are filled.
  if ((dialogTemplate->style & WS_VISIBLE) != 0) {
    ShowWindow(SW_SHOW);
  }
  return TRUE;
}

// Does not destroy anything. A modeless dialog is just hidden and keeps its window; in a modal run
// the last call before the loop stops decides the result.
void CDialog::EndDialog(int result) {
  if (modal_) {
    modalResult_ = result;
    modalEnded_ = true;
  }
  ShowWindow(SW_HIDE);
}

BOOL CDialog::ContinueModal() {
  return modal_ && !modalEnded_ && IsWindow(m_hWnd) ? TRUE : FALSE;
}

void CDialog::EndModalLoop(int result) {
  EndDialog(result);
}

BOOL CDialog::OnInitDialog() {
  // Fills the controls from the variables before the dialog is shown. An override that leaves this
  // out must fill them itself.
  UpdateData(FALSE);
  return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  return OnInitDialog();
}

void CDialog::OnOK() {
  // A refused entry keeps the dialog open, with the focus set by CDataExchange::Fail.
  if (!UpdateData(TRUE)) {
    return;
  }
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  // The controls are not read, so edits do not reach the variables.
  EndDialog(IDCANCEL);
}

void CDialog::MapDialogRect(LPRECT rect) const {
  if (rect != nullptr) {
    *rect = Korb::dialogUnitsToPixels(*rect);
  }
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control == nullptr) {
    return;
  }
  ::SetFocus(control->m_hWnd);
  if (Korb::hasWindowClass(control->m_hWnd, WC_EDIT)) {
    control->SendMessage(EM_SETSEL, 0, -1);
  }
}
