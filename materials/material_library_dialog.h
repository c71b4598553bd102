#pragma once
// The file dialog the material library asks its host for: a library to open or create, or a file
// for the editors; when asked, an existing library another holder has open is refused.
#include <string>
#include <vector>

#include "hostapi/ui/nav_dialog.h"

class CNyUiMatNavDialog : public CNyUiNavDialog {
  DECLARE_DYNAMIC(CNyUiMatNavDialog)

 public:
  using CNyUiNavDialog::CNyUiNavDialog;
  void setRefuseInUse(bool refuse) { refuseInUse_ = refuse; }

 protected:
  BOOL OnFileNameOK() override;

 private:
  bool refuseInUse_ = false;
};

// A filter text "Description (*.a *.b)" as the description and the pattern text "*.a;*.b"; a text
// without brackets is all description, with no pattern.
void splitFilterText(const std::wstring& text, std::wstring& description, std::wstring& patterns);

// 1 when a file was chosen (its path in `path`), 0 otherwise (`path` unchanged).
int showMaterialLibraryFileDialog(const std::wstring& caption, const std::vector<std::wstring>& filters,
                                  int filterCount, unsigned defaultFilter, std::wstring& path,
                                  bool openExisting, const std::wstring& initialFolder, bool refuseInUse);
