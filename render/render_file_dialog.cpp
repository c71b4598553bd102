/*
 * Asks the user for the image file to render to. The filters are built from the table of image
 * formats, and the dialog class adjusts the name around the host's own handling:
 * CombineDataTextWithFolderName takes typed image extensions off and remembers them, and
 * PreprocessData puts them back in place of what the host appended. The two share
 * strippedExtensions_ and hadImageExtension_, so the first must have run for the same name before
 * the second. The chosen folder is checked after the dialog closes.
 */
#include "render/render_file_dialog.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/resource_string.h"
#include "core/static_resource_library.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/win/file_system.h"
#include "render/image_formats.h"
#include "render/render_check_strings.h"

IMPLEMENT_DYNAMIC(CRenNyUiNavDialog, CNyUiNavDialog)

namespace {

// The filter patterns of a format's extensions: "*.jpeg;*.jpg".
std::wstring filterPatterns(const ImageFormat& format) {
  std::wstring patterns;
  for (const wchar_t* extension : format.extensions) {
    patterns += (patterns.empty() ? L"*" : L";*") + std::wstring(extension);
  }
  return patterns;
}

HINSTANCE moduleResources() {
  // Falls back to the static resource library when there is no application object.
  if (Dovrane* app = dovraneApp()) return app->resourceLibrary().getResourceLibrary();
  return staticResourceLibrary().getResourceLibrary();
}

void addFilter(CNavFilterArray& filters, const std::wstring& patterns, unsigned description) {
  CNavFilter* filter = filters.AddFilter();
  filter->Add(patterns.c_str());
  filter->SetFullDescription(resourceString(description).c_str());
}

// One filter for all the formats, then one a format.
void buildFilters(CNavFilterArray& filters) {
  std::wstring all;
  for (const ImageFormat& format : imageFormats()) {
    // Joins the patterns of all formats with the same ';' that separates them within one format.
    all += (all.empty() ? L"" : L";") + filterPatterns(format);
  }
  addFilter(filters, all, kStrAllImageFiles);
  for (const ImageFormat& format : imageFormats()) {
    addFilter(filters, filterPatterns(format), format.filterDescription);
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
  // "C:\" without its slash is "C:", which holds no backslash and is refused as a drive root;
  // "C:\out\" becomes "C:\out" and goes on to the folder test.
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
  // Refuses a missing dot (-1) and a leading one (0), so ".png" counts as a name and not as an
  // extension.
  if (dotPosition <= 0) return false;
  return imageFormatOfExtension(text.Mid(dotPosition).GetString()) != nullptr;
}

bool CRenNyUiNavDialog::HasImageExtension(const CString& text) const {
  int dotPosition = -1;
  return HasImageExtension(text, dotPosition);
}

int CRenNyUiNavDialog::UpdateFileExtension(CString& name) {
  int dotPosition = -1;
  if (HasImageExtension(name, dotPosition)) name = name.Left(dotPosition);
  CString extension = GetCurrentFileExtension();
  // Only the first pattern of the filter is used: with "*.jpeg;*.jpg" selected, "plan.png" becomes
  // "plan.jpeg".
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
  // Takes off stacked extensions from the end, putting each in front of those already kept:
  // "plan.PNG.jpg" leaves "plan" and keeps ".PNG.jpg". The loop stops at the first ending that is
  // not an image extension.
  while (HasImageExtension(text, dotPosition)) {
    strippedExtensions_ = text.Mid(dotPosition) + strippedExtensions_;
    text = text.Left(dotPosition);
  }
  // The base class gets the bare name, so the extension the host adds later follows it directly.
  if (hadImageExtension_ != 0) entry->SetText(text.GetString());
  return CNyUiNavDialog::CombineDataTextWithFolderName(entry, folder);
}

int CRenNyUiNavDialog::PreprocessData(CNavDataArray& data) {
  // The base class runs first, because the code below corrects the text it leaves.
  const int result = CNyUiNavDialog::PreprocessData(data);
  CNavData* entry = data.GetAt(0);
  if (entry == nullptr) return result;
  const CString text = entry->GetText();
  if (!HasImageExtension(text)) return result;
  const CString current = GetCurrentFileExtension();
  if (hadImageExtension_ != 0) {
    // Put back what was typed in place of the extension the host appended.
    const CString appended = current.Mid(1);
    // The comparison respects case, so a typed ".PNG" is restored even when the filter gave
    // ".png".
    if (appended == strippedExtensions_.GetString()) return result;
    // Relies on the text ending in the filter's pattern without its first '*'. With "*.jpeg;*.jpg"
    // selected and "a.png" typed, the text is "a.jpeg;*.jpg"; cutting 11 characters and adding
    // ".png" gives "a.png" again.
    entry->SetText((text.Left(text.GetLength() - appended.GetLength()) + strippedExtensions_).GetString());
    return result;
  }
  const int separator = current.Find(L';');
  if (separator >= 0) {
    // The host appended the whole pattern text of a filter with several: keep its first extension.
    CString first = current.Left(separator);
    first.Remove(L'*');
    // The pattern less its first '*' is what gets cut: "a.jpeg;*.jpg" loses 11 characters and
    // gains ".jpeg", giving "a.jpeg".
    entry->SetText((text.Left(text.GetLength() - (current.GetLength() - 1)) + first).GetString());
  }
  return result;
}

int showRenderFileDialog(std::wstring& path) {
  // Stays in scope until the function returns, so the filter texts, the caption and the dialog
  // itself all run under it.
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
  // A backslash after the folder part means the name leads into a subfolder, which the folder
  // check below would not cover. With folder "C:\out\" of length 7, "C:\out\sub\a.png" has one at
  // index 10 and is refused, while "C:\out\a.png" has none.
  const bool inSubFolder =
      path.size() > static_cast<std::size_t>(folder.GetLength()) &&
      path.find(L'\\', static_cast<std::size_t>(folder.GetLength())) != std::wstring::npos;
  if (inSubFolder || !isUsableFolder(folder)) {
    showFolderError(owner, path);
    return 0;
  }
  return 1;
}
