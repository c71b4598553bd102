/*
 * Shows the missing file names that the caller added before opening the dialog. The names wait in
 * a vector because the list box exists only once the window does; initialisation then copies them
 * over. The check box state is exchanged with a field that the caller can read after the dialog
 * has closed.
 */
#include "render/missing_map_dialog.h"

#include <array>

#include "render/render_check_strings.h"

BEGIN_MESSAGE_MAP(CMissingMapDlg, CNyUiDialog)
ON_MESSAGE(WM_NYUI_KEEPFOCUS, &CMissingMapDlg::OnKeepFocus)
ON_BN_CLICKED(IDHELP, &CMissingMapDlg::OnHelpButton)
END_MESSAGE_MAP()

namespace {

// The list grows with the dialog; the buttons move right and down, the check box moves down.
constexpr std::array<NyUiResizeRule, 9> kResizeRules = {{
    {kIdcMissingMapsList, NYUI_STRETCH_HORIZONTALLY, 100},
    {kIdcMissingMapsList, NYUI_STRETCH_VERTICALLY, 100},
    {IDOK, NYUI_MOVE_RIGHT, 100},
    {IDOK, NYUI_MOVE_DOWN, 100},
    {IDCANCEL, NYUI_MOVE_RIGHT, 100},
    {IDCANCEL, NYUI_MOVE_DOWN, 100},
    {IDHELP, NYUI_MOVE_RIGHT, 100},
    {IDHELP, NYUI_MOVE_DOWN, 100},
    {kIdcMissingMapsDoNotShow, NYUI_MOVE_DOWN, 100},
}};

}  // namespace

CMissingMapDlg::CMissingMapDlg(CWnd* parent) : CNyUiDialog(kDlgMissingMaps, parent) {}

void CMissingMapDlg::DoDataExchange(CDataExchange* dx) {
  CNyUiDialog::DoDataExchange(dx);
  DDX_Check(dx, kIdcMissingMapsDoNotShow, doNotShowAgain_);
}

BOOL CMissingMapDlg::OnInitDialog() {
  CNyUiDialog::OnInitDialog();
  SetHelpTag(L"TextureEditor");
  SetResizeRules(kResizeRules.data(), kResizeRules.size());
  // The control must be attached before the loop below can use list_.
  list_.SubclassDlgItem(kIdcMissingMapsList, this);
  for (const std::wstring& name : missingNames_) {
    // Several materials may report one file. FindStringExact ignores case, so "Wood.png" and
    // "wood.PNG" give one line.
    if (list_.FindStringExact(-1, name.c_str()) == LB_ERR) list_.AddString(name.c_str());
  }
  return TRUE;
}

LRESULT CMissingMapDlg::OnKeepFocus(WPARAM, LPARAM) {
  return 1;
}

void CMissingMapDlg::OnHelpButton() {
  OnDialogHelp();
}
