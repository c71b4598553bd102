#pragma once
// The photometric web file dialog: the host's file navigation dialog over "*.ies" files with the
// polar preview of the file in its preview pane.
#include <set>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/ui/nav_dialog.h"

class CIESFileNavDialog : public CNyUiNavDialog {
 public:
  using CNyUiNavDialog::CNyUiNavDialog;

 protected:
  void OnPaintPreview(LPCTSTR fileName, CWnd* previewWindow) override;

 private:
  // Files whose preview failed while the dialog is open: each is told once, not at every repaint.
  std::set<std::wstring> told_;
};

// Whether a file of the name can be found: as given, else its base name in the drawing's folder
// (VDRPREFIX) or a folder of the host's IESWEB setting.
bool FindIESFile(const std::wstring& fileName);

// 1 when a file was chosen (its name in `fileName`), 2 when cancelled (the name unchanged).
KORB_EXPORT int PopupIESFileNavDlg(std::wstring& fileName);
