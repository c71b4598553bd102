#pragma once
// The render output file dialog: the host's navigation file dialog with one filter per image format
// the renderer writes, a preview pane, and a check that the chosen folder exists.
#include <string>

#include "hostapi/ui/nav_dialog.h"

// Keeps an image extension the user typed, whatever filter is selected, and gives a name typed
// without one the selected filter's first extension.
class CRenNyUiNavDialog : public CNyUiNavDialog {
  DECLARE_DYNAMIC(CRenNyUiNavDialog)

 public:
  CRenNyUiNavDialog(CNavDataArray& data, CNavFilterArray& filters, CWnd* owner);
  ~CRenNyUiNavDialog() override;

  // True when a known image extension follows the text's last '.', which is not its first character.
  virtual bool HasImageExtension(CString text, int& dotPosition) const;
  bool HasImageExtension(const CString& text) const;

 protected:
  int PreprocessData(CNavDataArray& data) override;
  int CombineDataTextWithFolderName(CNavData* entry, const CString& folder) override;
  int UpdateFileExtension(CString& name) override;

 private:
  CString strippedExtensions_;  // taken off the typed name, in the order and case typed, with dots
  int hadImageExtension_ = 0;
};

// 1 when a path was chosen in a folder that exists, else 0. On 0 `path` may still hold what the
// dialog chose; callers use it only on 1.
int showRenderFileDialog(std::wstring& path);
