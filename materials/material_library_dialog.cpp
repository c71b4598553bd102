/*
 * Runs the host's file dialog with the caller's filters and returns the chosen path, optionally
 * refusing a file that is in use. Each filter text is split into a description and patterns before
 * the dialog is built. The in-use test sits in OnFileNameOK, so it runs while the user confirms a
 * name, and answering FALSE there rejects the choice before DoModal can return it.
 */
#include "materials/material_library_dialog.h"

#include <algorithm>

#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/file_handles.h"
#include "hostapi/win/process.h"

IMPLEMENT_DYNAMIC(CNyUiMatNavDialog, CNyUiNavDialog)

namespace {

constexpr const wchar_t* kTaskDialogSource = L"/NyTaskDialogs;component/TaskDialogs.xaml";

}  // namespace

void splitFilterText(const std::wstring& text, std::wstring& description, std::wstring& patterns) {
  const auto open = text.find(L'(');
  // Without a bracket `open` is npos, and substr then takes the whole text.
  description = text.substr(0, open);
  patterns.clear();
  if (open == std::wstring::npos) {
    return;
  }
  const auto close = text.find(L')', open);
  // "Images (*.png *.jpg)" gives "*.png *.jpg" here and "*.png;*.jpg" after the replacement. If
  // the closing bracket is missing, the rest of the text is taken.
  patterns = text.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
  std::replace(patterns.begin(), patterns.end(), L' ', L';');
}

BOOL CNyUiMatNavDialog::OnFileNameOK() {
  if (!CNyUiNavDialog::OnFileNameOK()) {
    return FALSE;
  }
  // A file about to be created is not tested for use, whatever the caller asked.
  if (IsCreatingFile() || !refuseInUse_) {
    return TRUE;
  }
  CNavData* entry = GetDataArray().GetAt(0);
  if (entry == nullptr) {
    return TRUE;
  }
  const CString path = entry->GetText();
  // Share mode 0 asks for exclusive access, so the open fails with a sharing violation while
  // another handle to the file is open. Any other failure, such as a missing file, is not treated
  // as in use and the choice stands.
  HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) {
    if (auto dialog = RyTaskDialog::LoadFromFile(kTaskDialogSource, L"Materials.LibraryInUse",
                                                 {{L"LibraryPath", path.GetString()}})) {
      dialog->Show(nyedGetMainWindow());
    }
    return FALSE;
  }
  if (file != INVALID_HANDLE_VALUE) {
    // The probe's handle must go at once, or it would itself keep others from opening the chosen
    // file.
    CloseHandle(file);
  }
  return TRUE;
}

int showMaterialLibraryFileDialog(const std::wstring& caption, const std::vector<std::wstring>& filters,
                                  int filterCount, unsigned defaultFilter, std::wstring& path,
                                  bool openExisting, const std::wstring& initialFolder, bool refuseInUse) {
  CNavDataArray data;
  CNavFilterArray filterArray;
  // The smaller of the two counts is used, so a filterCount above the vector's size cannot index
  // past its end.
  const int count = std::min<int>(filterCount, static_cast<int>(filters.size()));
  for (int i = 0; i < count; ++i) {
    std::wstring description;
    std::wstring patterns;
    splitFilterText(filters[static_cast<std::size_t>(i)], description, patterns);
    CNavFilter* filter = filterArray.AddFilter();
    filter->SetFullDescription(description.c_str());
    filter->Add(patterns.c_str());
  }
  CNyUiMatNavDialog dialog(data, filterArray);
  dialog.setRefuseInUse(false);
  dialog.SetApplicationRootKey(nydbHostApplicationServices()->getUserRegistryProductRootKey());
  dialog.SetDialogCaption(caption.c_str());
  dialog.SetDialogName(caption.c_str());
  dialog.SetDefaultFilterIndex(static_cast<int>(defaultFilter));
  dialog.SetDefaultInitialFolder(initialFolder.c_str());
  dialog.SetCreatingFile(!openExisting);
  dialog.SetReadOnlyOptionHidden(TRUE);
  dialog.setRefuseInUse(refuseInUse);
  if (dialog.DoModal() != IDOK || data.GetAt(0) == nullptr) {
    return 0;
  }
  path = data.GetAt(0)->GetText().GetString();
  return 1;
}
