/*
 * Runs a file dialog whose template is built in memory and whose modal loop is handed to a UI
 * driver. OnInitDialog picks the starting folder and filter; TypeFileName and SelectFilter then
 * change the state, and ConfirmFileName turns the typed name into one full path in data_.
 * CombineDataTextWithFolderName and PreprocessData can stop a confirmation by answering 0, and
 * OnFileNameOK by answering FALSE. Only a confirmed name stores the folder and filter and ends the
 * dialog with IDOK.
 */
#include "hostapi/ui/nav_dialog.h"

#include <filesystem>

#include "host/mfc/dialog_template.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/nav_dialog_memory.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

IMPLEMENT_DYNAMIC(CNavDialog, CDialog)
IMPLEMENT_DYNAMIC(CNyUiNavDialog, CNavDialog)

namespace {

// The preview pane's control id in the dialog the host builds.
constexpr UINT kPreviewId = 1200;

bool isDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool isAbsolutePath(const CString& path) {
  // Only backslashes count here, so a path written with slashes has to go through windowsStyle
  // first.
  return (path.GetLength() >= 3 && isDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') ||
         (path.GetLength() >= 1 && path[0] == L'\\');
}

// Names are written the Windows way: '/' is read as '\', and a path from the root is on drive C.
CString windowsStyle(CString path) {
  path.Replace(L'/', L'\\');
  // /home/a.png has become \home\a.png by now and gets C: in front; a network path such as
  // \\server\share stays as it is.
  if (path.GetLength() >= 1 && path[0] == L'\\' && path.Left(2) != L"\\\\") {
    path = L"C:" + path;
  }
  return path;
}

CString withTrailingBackslash(CString folder) {
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\') {
    folder += L'\\';
  }
  return folder;
}

CString folderOf(const CString& path) {
  // Keeps the last backslash; without one ReverseFind gives -1, and the folder is empty.
  return path.Left(path.ReverseFind(L'\\') + 1);
}

bool isFolder(const CString& path) {
  // With the error argument, a path that cannot be examined counts as no folder instead of
  // throwing.
  std::error_code error;
  return std::filesystem::is_directory(Korb::nativePath(path.str()), error);
}

bool isFile(const CString& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(Korb::nativePath(path.str()), error);
}

// The host's working folder, the way the host writes folders.
CString workingFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return withTrailingBackslash(windowsStyle(CString(Korb::fromUtf8(current.string()))));
}

// A filter pattern such as "*.png" matches a name ending with ".png"; "*.*" matches every name.
bool patternMatches(const CString& pattern, const CString& name) {
  // Once a leading * is gone, a wildcard still left matches every name, so *.p?g takes as much as
  // *.* does. Otherwise the ending is compared without regard to case: *.png takes A.PNG.
  const CString extension = pattern.Left(1) == L"*" ? pattern.Mid(1) : pattern;
  if (extension.FindOneOf(L"*?") >= 0) {
    return true;
  }
  return name.GetLength() >= extension.GetLength() &&
         name.Right(extension.GetLength()).CompareNoCase(extension.GetString()) == 0;
}

}  // namespace

CNavData* CNavDataArray::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? entries_[static_cast<std::size_t>(index)].get() : nullptr;
}

CNavData* CNavDataArray::AddData() {
  // Each entry is an allocation of its own, so a pointer handed out earlier stays good while the
  // array grows.
  entries_.push_back(std::make_unique<CNavData>());
  return entries_.back().get();
}

CString CNavFilter::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? patterns_[static_cast<std::size_t>(index)] : CString();
}

CString CNavFilter::GetPatternText() const {
  CString text;
  for (const CString& pattern : patterns_) {
    if (!text.IsEmpty()) {
      text += L';';
    }
    text += pattern;
  }
  return text;
}

CNavFilter* CNavFilterArray::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? filters_[static_cast<std::size_t>(index)].get() : nullptr;
}

CNavFilter* CNavFilterArray::AddFilter() {
  filters_.push_back(std::make_unique<CNavFilter>());
  return filters_.back().get();
}

CNavDialog::CNavDialog(CNavDataArray& data, CNavFilterArray& filters, UINT templateId, CWnd* parent,
                       HINSTANCE dialogResource)
    : CDialog(templateId, parent), data_(data), filters_(filters) {
  SetTemplateInstance(dialogResource);
}

INT_PTR CNavDialog::DoModal() {
  Korb::DialogTemplate dialogTemplate;
  dialogTemplate.caption = caption_.str();
  dialogTemplate.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  dialogTemplate.rect = RECT{0, 0, 380, 220};
  if (previewPresent_) {
    Korb::DialogItemTemplate preview;
    preview.id = kPreviewId;
    preview.className = WC_STATIC;
    // A hidden preview is still created, just not visible, so the control exists in the dialog.
    preview.style = WS_CHILD | (previewVisible_ ? WS_VISIBLE : 0);
    preview.rect = RECT{250, 30, 370, 150};
    dialogTemplate.items.push_back(preview);
  }
  return RunModal(dialogTemplate);
}

BOOL CNavDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  StartFolderAndFilter();
  return TRUE;
}

void CNavDialog::RunModalLoop() {
  Korb::Testkit::UiDriver::instance().runFileDialog(*this);
}

void CNavDialog::StartFolderAndFilter() {
  Korb::NavDialogMemory memory;
  const bool remembered =
      !dialogName_.IsEmpty() && Korb::recallNavDialog(rootKey_.str(), dialogName_.str(), memory);
  // A remembered folder wins over the default, and the working folder comes last. An empty
  // remembered folder is passed over, though the filter index remembered with it still counts.
  if (remembered && !memory.folder.empty()) {
    folder_ = withTrailingBackslash(windowsStyle(CString(memory.folder)));
  } else if (!defaultFolder_.IsEmpty()) {
    folder_ = withTrailingBackslash(windowsStyle(defaultFolder_));
  } else {
    folder_ = workingFolder();
  }
  // A forced filter wins over a remembered one, and that over the default. An index out of range
  // becomes 0: with 3 filters, a remembered 5 selects the first.
  int index = forcedFilter_ >= 0 ? forcedFilter_ : (remembered ? memory.filterIndex : defaultFilter_);
  filterIndex_ = index >= 0 && index < filters_.GetCount() ? index : 0;
}

void CNavDialog::RememberFolderAndFilter() const {
  // The name is part of the key, so a dialog without one is neither remembered nor recalled.
  if (!dialogName_.IsEmpty()) {
    Korb::rememberNavDialog(rootKey_.str(), dialogName_.str(), {folder_.str(), filterIndex_});
  }
}

CString CNavDialog::GetCurrentFileExtension() const {
  const CNavFilter* filter = filters_.GetAt(filterIndex_);
  return filter != nullptr ? filter->GetPatternText() : CString();
}

void CNavDialog::SelectFilter(int index) {
  if (index < 0 || index >= filters_.GetCount() || index == filterIndex_) {
    return;
  }
  filterIndex_ = index;
  if (!fileName_.IsEmpty()) {
    UpdateFileExtension(fileName_);
  }
}

void CNavDialog::TypeFileName(LPCTSTR text) {
  fileName_ = text;
  if (IsPreviewVisible()) {
    // A relative name is looked for in the current folder. The preview is painted only for an
    // existing file, so a half-typed name paints nothing.
    const CString path =
        isAbsolutePath(windowsStyle(fileName_)) ? windowsStyle(fileName_) : folder_ + fileName_;
    if (isFile(path)) {
      OnPaintPreview(path.GetString(), GetDlgItem(static_cast<int>(kPreviewId)));
    }
  }
}

void CNavDialog::AppendFilterExtension(CNavData& entry) const {
  const CNavFilter* filter = filters_.GetAt(filterIndex_);
  if (filter == nullptr || filter->GetCount() == 0) {
    return;
  }
  const CString name = entry.GetText();
  for (int i = 0; i < filter->GetCount(); ++i) {
    int start = 0;
    // Tokenize sets start to -1 once the pattern text is used up, which ends the loop. One match
    // is enough to leave the name alone.
    for (CString pattern = filter->GetAt(i).Tokenize(L";", start); start >= 0;
         pattern = filter->GetAt(i).Tokenize(L";", start)) {
      if (patternMatches(pattern, name)) {
        return;
      }
    }
  }
  // Mid(1) drops the leading *: with the single pattern *.png, plan becomes plan.png.
  entry.SetText((name + GetCurrentFileExtension().Mid(1)).GetString());
}

BOOL CNavDialog::ConfirmFileName() {
  CString typed = fileName_;
  typed.Trim();
  if (typed.IsEmpty()) {
    return FALSE;
  }
  typed = windowsStyle(typed);
  const CString asPath = isAbsolutePath(typed) ? typed : folder_ + typed;
  // Typing a folder moves the dialog there and keeps it open, so FALSE is no error here.
  if (isFolder(asPath)) {
    folder_ = withTrailingBackslash(asPath);
    fileName_.Empty();
    return FALSE;
  }
  if (isAbsolutePath(typed)) {
    folder_ = folderOf(typed);
    typed = typed.Mid(folder_.GetLength());
  }
  data_.RemoveAll();
  CNavData* entry = data_.AddData();
  entry->SetText(typed.GetString());
  if (CombineDataTextWithFolderName(entry, folder_) == 0) {
    return FALSE;
  }
  // Done before the two checks, so that PreprocessData and OnFileNameOK see the name with its
  // extension.
  AppendFilterExtension(*entry);
  if (PreprocessData(data_) == 0 || !OnFileNameOK()) {
    return FALSE;
  }
  RememberFolderAndFilter();
  EndDialog(IDOK);
  return TRUE;
}

int CNavDialog::CombineDataTextWithFolderName(CNavData* entry, const CString& folder) {
  if (entry == nullptr) {
    return 2;
  }
  const CString text = entry->GetText();
  // A text that is already absolute is kept, so the folder is not put in front twice.
  if (!isAbsolutePath(text)) {
    entry->SetText((withTrailingBackslash(folder) + text).GetString());
  }
  return 1;
}

int CNavDialog::PreprocessData(CNavDataArray&) {
  return 1;
}

int CNavDialog::UpdateFileExtension(CString&) {
  return 1;
}

BOOL CNavDialog::OnFileNameOK() {
  const CNavData* entry = data_.GetAt(0);
  if (entry == nullptr || entry->GetText().IsEmpty()) {
    return FALSE;
  }
  // An existing file is asked for only when none is being created; then the message is shown and
  // the dialog stays open.
  if (!creatingFile_ && !isFile(entry->GetText())) {
    const CString text = entry->GetText() + L"\nFile not found.\nCheck the file name and try again.";
    MessageBoxW(m_hWnd, text.GetString(), caption_.GetString(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

void CNavDialog::OnPaintPreview(LPCTSTR, CWnd*) {}
