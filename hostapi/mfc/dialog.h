#pragma once
// MFC's dialog. The window is made from a dialog template of the resource library that the current
// resource handle names when the dialog is created (or of the instance given to it).
//
// DoModal: the window and its controls are made, WM_INITDIALOG runs OnInitDialog (whose base
// exchanges the members into the controls), then the host's UI driver acts for the user (a test or
// a korb script sets control state and presses buttons through the same handlers a user reaches);
// IDOK runs OnOK, which exchanges the controls into the members and ends the dialog, IDCANCEL runs
// OnCancel. The answer is the code given to EndDialog, or -1 when the window cannot be made.
#include <memory>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/cstring.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/wnd.h"

inline constexpr int IDHELP = 9;

namespace Korb {
struct DialogTemplate;
}

// Thrown by CDataExchange::Fail; UpdateData catches it.
class KORB_API CUserException {};

class KORB_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  // The control of the id, remembered for Fail; a missing control is a fault of the program.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
  // Gives the last prepared control the focus and its whole text selected, and stops the exchange.
  [[noreturn]] void Fail();

 private:
  HWND lastControl_ = nullptr;
};

// Text of an edit, static or combo box; numbers are written with "%d", "%u" or "%.15g". A text that
// is no number is refused with a message box.
KORB_API void DDX_Text(CDataExchange* dx, int id, CString& value);
KORB_API void DDX_Text(CDataExchange* dx, int id, int& value);
KORB_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
KORB_API void DDX_Text(CDataExchange* dx, int id, double& value);
KORB_API void DDX_Check(CDataExchange* dx, int id, int& value);
// `id` is the first button of a group; the value is the index of the checked one, -1 for none.
KORB_API void DDX_Radio(CDataExchange* dx, int id, int& value);
KORB_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
KORB_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Attaches the object to the control the first time.
KORB_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class KORB_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // A modeless dialog: made and initialised, shown when its template says WS_VISIBLE.
  using CWnd::Create;
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  // Ends a modal dialog with the code; hides a modeless one.
  void EndDialog(int result);
  virtual BOOL OnInitDialog();

  UINT GetTemplateId() const { return templateId_; }
  // Dialog units into pixels, with the dialog font's base units at the host's DPI.
  void MapDialogRect(LPRECT rect) const;
  void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
  DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
  void GotoDlgCtrl(CWnd* control);

  BOOL ContinueModal() override;
  void EndModalLoop(int result) override;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  // Where the template comes from: an explicit instance, else the current resource handle.
  void SetTemplateInstance(HINSTANCE instance) { templateInstance_ = instance; }
  // Runs the dialog modally over a template the caller made (the host's own dialogs).
  INT_PTR RunModal(const Korb::DialogTemplate& dialogTemplate);
  // Hands the open dialog to the UI driver until it ends.
  virtual void RunModalLoop();

  UINT m_nIDHelp = 0;

  afx_msg void HandleOK() { OnOK(); }
  afx_msg void HandleCancel() { OnCancel(); }
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  // The template of `templateId_` from the resource library; null when it has none.
  std::unique_ptr<Korb::DialogTemplate> LoadTemplate() const;
  BOOL CreateFromTemplate(const Korb::DialogTemplate& dialogTemplate, HWND owner);
  HWND OwnerWindow() const;

  UINT templateId_ = 0;
  CWnd* parent_ = nullptr;
  HINSTANCE templateInstance_ = nullptr;
  bool modal_ = false;
  bool modalEnded_ = false;
  int modalResult_ = -1;
};
