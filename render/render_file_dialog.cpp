#include "render/render_file_dialog.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/resource_string.h"
#include "core/static_resource_library.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/win/file_system.h"
#include "render/render_check_strings.h"

IMPLEMENT_DYNAMIC(CRenNyUiNavDialog, CNyUiNavDialog)

namespace {

constexpr std::array<const wchar_t*, 7> kImageExtensions = {L"BMP",  L"PCX", L"TGA", L"TIF",
                                                            L"JPEG", L"JPG", L"PNG"};

struct FilterRow {
  const wchar_t* patterns;
  unsigned description;
};

constexpr std::array<FilterRow, 7> kFilters = {{
    {L"*.bmp;*.pcx;*.tga;*.tif;*.jpeg;*.jpg;*.png", kStrAllImageFiles},
    {L"*.bmp", kStrBmpFiles},
    {L"*.pcx", kStrPcxFiles},
    {L"*.tga", kStrTgaFiles},
    {L"*.tif", kStrTifFiles},
    {L"*.jpeg;*.jpg", kStrJpegFiles},
    {L"*.png", kStrPngFiles},
}};

HINSTANCE moduleResources() {
  if (Dovrane* app = dovraneApp()) return app->resourceLibrary().getResourceLibrary();
  return staticResourceLibrary().getResourceLibrary();
}

void buildFilters(CNavFilterArray& filters) {
  for (const FilterRow& row : kFilters) {
    CNavFilter* filter = filters.AddFilter();
    filter->Add(row.patterns);
    filter->SetFullDescription(resourceString(row.description).c_str());
  }
}

void showFolderError(CWnd* owner, const std::wstring& path) {
  const std::wstring text = L"\"" + path + L"\"\n" + resourceString(kStrOutputFolderInvalid);
  MessageBoxW(owner != nullptr ? owner->GetSafeHwnd() : nullptr, text.c_str(), L"", MB_OK);
}

// The folder as the dialog keeps it must end with '\' and name an existing folder that is not a
// drive root.
bool isUsableFolder(const CString& folder) {
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\') return false;
  const CString withoutSlash = folder.Left(folder.GetLength() - 1);
  if (withoutSlash.Find(L'\\') < 0) return false;
  std::error_code error;
  return std::filesystem::is_directory(Korb::nativePath(withoutSlash.GetString()), error);
}

}  // namespace

CRenNyUiNavDialog::CRenNyUiNavDialog(CNavDataArray& data, CNavFilterArray& filters, CWnd* owner)
    : CNyUiNavDialog(data, filters, 0, owner, nullptr) {}

CRenNyUiNavDialog::~CRenNyUiNavDialog() = default;

bool CRenNyUiNavDialog::HasImageExtension(CString text, int& dotPosition) const {
  dotPosition = text.ReverseFind(L'.');
  if (dotPosition <= 0) return false;
  const CString extension = text.Mid(dotPosition + 1);
  for (const wchar_t* known : kImageExtensions) {
    if (extension.CompareNoCase(known) == 0) return true;
  }
  return false;
}

bool CRenNyUiNavDialog::HasImageExtension(const CString& text) const {
  int dotPosition = -1;
  return HasImageExtension(text, dotPosition);
}

int CRenNyUiNavDialog::UpdateFileExtension(CString& name) {
  int dotPosition = -1;
  if (HasImageExtension(name, dotPosition)) name = name.Left(dotPosition);
  CString extension = GetCurrentFileExtension();
  const int separator = extension.Find(L';', 1);
  if (separator > 0) extension = extension.Left(separator);
  extension.Remove(L'*');
  name += extension;
  return 1;
}

int CRenNyUiNavDialog::CombineDataTextWithFolderName(CNavData* entry, const CString& folder) {
  if (entry == nullptr) return 2;
  strippedExtensions_.Empty();
  CString text = entry->GetText();
  hadImageExtension_ = HasImageExtension(text) ? 1 : 0;
  int dotPosition = -1;
  while (HasImageExtension(text, dotPosition)) {
    strippedExtensions_ = text.Mid(dotPosition) + strippedExtensions_;
    text = text.Left(dotPosition);
  }
  if (hadImageExtension_ != 0) entry->SetText(text.GetString());
  return CNyUiNavDialog::CombineDataTextWithFolderName(entry, folder);
}

int CRenNyUiNavDialog::PreprocessData(CNavDataArray& data) {
  const int result = CNyUiNavDialog::PreprocessData(data);
  CNavData* entry = data.GetAt(0);
  if (entry == nullptr) return result;
  const CString text = entry->GetText();
  if (!HasImageExtension(text)) return result;
  const CString current = GetCurrentFileExtension();
  if (hadImageExtension_ != 0) {
    // Put back what was typed in place of the extension the host appended.
    const CString appended = current.Mid(1);
    if (appended == strippedExtensions_.GetString()) return result;
    entry->SetText((text.Left(text.GetLength() - appended.GetLength()) + strippedExtensions_).GetString());
    return result;
  }
  const int separator = current.Find(L';');
  if (separator >= 0) {
    // The host appended the whole pattern text of a filter with several: keep its first extension.
    CString first = current.Left(separator);
    first.Remove(L'*');
    entry->SetText((text.Left(text.GetLength() - (current.GetLength() - 1)) + first).GetString());
  }
  return result;
}

int showRenderFileDialog(std::wstring& path) {
  const ResourceHandleSwitch resources(moduleResources());
  CNavDataArray data;
  CNavFilterArray filters;
  buildFilters(filters);
  const std::wstring caption = resourceString(kStrFileDialogErrorCaption);
  CWnd* owner = AfxGetMainWnd();
  CRenNyUiNavDialog dialog(data, filters, owner);
  dialog.SetCreatingFile(TRUE);
  dialog.SetDialogCaption(caption.c_str());
  dialog.SetPreviewPresent(TRUE);
  dialog.SetPreviewVisible(TRUE);
  if (dialog.DoModal() != IDOK) return 0;
  CNavData* chosen = data.GetAt(0);
  if (chosen == nullptr) return 0;
  path = chosen->GetText().GetString();
  const CString folder = dialog.GetCurrentFolder();
  const bool inSubFolder =
      path.size() > static_cast<std::size_t>(folder.GetLength()) &&
      path.find(L'\\', static_cast<std::size_t>(folder.GetLength())) != std::wstring::npos;
  if (inSubFolder || !isUsableFolder(folder)) {
    showFolderError(owner, path);
    return 0;
  }
  return 1;
}
