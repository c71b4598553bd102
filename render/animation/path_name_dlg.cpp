/*
 * Asks for a name in a small dialog: the caller sets the caption and a suggested name beforehand,
 * and reads m_name afterwards exactly as typed, with neither trimming nor checking done here.
 */
#include "render/animation/path_name_dlg.h"

#include "render/animation/motion_path_ids.h"

BEGIN_MESSAGE_MAP(CPathNameDlg, CNyUiDialog)
ON_MESSAGE(WM_NYUI_KEEPFOCUS, &CPathNameDlg::OnKeepFocus)
END_MESSAGE_MAP()

CPathNameDlg::CPathNameDlg(CWnd* parent) : CNyUiDialog(IDD_PATH_NAME, parent) {}

void CPathNameDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_PATH_NAME, m_name);
}

BOOL CPathNameDlg::OnInitDialog() {
  CNyUiDialog::OnInitDialog();
  SetWindowText(m_caption);
  if (CWnd* edit = GetDlgItem(IDC_PATH_NAME)) {
    edit->SetFocus();
  }
  return FALSE;  // the focus was set here
}
