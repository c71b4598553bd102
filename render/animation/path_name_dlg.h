#pragma once
// The dialog that names a new path or point.
#include "hostapi/ui/ny_ui_dialog.h"

class CPathNameDlg : public CNyUiDialog {
 public:
  explicit CPathNameDlg(CWnd* parent = nullptr);

  CString m_name;
  CString m_caption;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg LRESULT OnKeepFocus(WPARAM, LPARAM) { return TRUE; }

  DECLARE_MESSAGE_MAP()
};
