#pragma once
// The dialog that lists the texture maps and web files a render cannot find and lets the user go
// on (OK) or stop the render (Cancel).
#include <string>
#include <vector>

#include "hostapi/mfc/controls.h"
#include "hostapi/ui/ny_ui_dialog.h"

class CMissingMapDlg : public CNyUiDialog {
 public:
  explicit CMissingMapDlg(CWnd* parent = nullptr);

  void addMissingName(const std::wstring& name) { missingNames_.push_back(name); }
  bool hasMissingNames() const { return !missingNames_.empty(); }
  bool doNotShowAgain() const { return doNotShowAgain_ != 0; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg LRESULT OnKeepFocus(WPARAM, LPARAM);
  afx_msg void OnHelpButton();

  DECLARE_MESSAGE_MAP()

 private:
  int doNotShowAgain_ = 0;
  std::vector<std::wstring> missingNames_;
  CListBox list_;
};
