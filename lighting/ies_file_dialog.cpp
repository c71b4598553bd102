/*
 * Lets the user choose a photometric web file with a preview, and finds such files by name.
 * PopupIESFileNavDlg sets the dialog up and preselects the given name only if FindIESFile finds
 * it; while the dialog runs, OnPaintPreview draws the selected file or reports once that it
 * cannot. The search and the dialog's starting folder share webFolders, which reads the host's
 * setting anew at each call.
 */
#include "lighting/ies_file_dialog.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>

#include "core/resource_handle_switch.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"
#include "lighting/lighting_resources.h"
#include "lighting/web_preview_cache.h"

namespace {

constexpr unsigned kStrCaption = 2508;
constexpr unsigned kStrFilter = 2509;
constexpr unsigned kStrNoWebPreview = 2953;
constexpr size_t kMaxSetting = 2048;

std::wstring lowered(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
  return text;
}

bool isWebFileName(const std::wstring& name) {
  const std::filesystem::path path = Korb::nativePath(name);
  return lowered(path.extension().wstring()) == L".ies";
}

bool isFile(const std::filesystem::path& path) {
  // With an error code the test answers false for a path that cannot be examined instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::wstring stringVariable(const wchar_t* name) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != RTNORM) return {};
  // A variable that holds another type than text reads as empty.
  const auto* text = std::get_if<std::wstring>(&value);
  return text != nullptr ? *text : std::wstring();
}

// The folders of the host's IESWEB setting, in order.
std::vector<std::wstring> webFolders() {
  std::wstring setting(kMaxSetting, L'\0');
  if (nyedGetEnv(L"IESWEB", setting.data(), setting.size()) != RTNORM) return {};
  setting.resize(setting.find(L'\0'));
  std::vector<std::wstring> folders;
  size_t start = 0;
  while (start <= setting.size()) {
    // Without a further semicolon find gives npos, so the minimum takes the end of the text, and
    // start then passes the size and ends the loop. For "a;;b" the parts are a and b: the empty
    // one has end equal to start and is skipped.
    const size_t end = std::min(setting.find(L';', start), setting.size());
    if (end > start) folders.push_back(setting.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

bool holds(const std::wstring& folder, const std::wstring& base) {
  std::filesystem::path found;
  // A folder that bears the name does not count, hence the second test.
  return Korb::findFileNoCase(Korb::nativePath(folder), base, found) && isFile(found);
}

}  // namespace

void CIESFileNavDialog::OnPaintPreview(LPCTSTR fileName, CWnd* previewWindow) {
  if (!IsPreviewVisible() || previewWindow == nullptr) return;
  const std::wstring name = fileName != nullptr ? fileName : L"";
  if (!isWebFileName(name)) {
    CNyUiNavDialog::OnPaintPreview(fileName, previewWindow);
    return;
  }
  CRect client;
  previewWindow->GetClientRect(&client);
  CClientDC dc(previewWindow);
  if (drawWebPreview(name, dc, client, true)) return;
  // The insertion succeeds only for a name not yet told, and lowering makes spellings that differ
  // in case count as one file.
  if (told_.insert(lowered(name)).second) AfxMessageBox(lightingString(kStrNoWebPreview).c_str());
}

bool FindIESFile(const std::wstring& fileName) {
  if (fileName.empty()) return false;
  const std::filesystem::path given = Korb::nativePath(fileName);
  if (isFile(given)) return true;
  // Only the last part of the path is searched for, so a name given as D:\old\lamp.ies is found as
  // lamp.ies in the drawing's folder.
  const std::wstring base = given.filename().wstring();
  if (base.empty()) return false;
  // A drawing that was never saved has no folder of its own.
  const std::wstring drawingFolder = stringVariable(L"VDRPREFIX");
  if (!drawingFolder.empty() && holds(drawingFolder, base)) return true;
  const std::vector<std::wstring> folders = webFolders();
  return std::any_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return holds(f, base); });
}

int PopupIESFileNavDlg(std::wstring& fileName) {
  const ResourceHandleSwitch resources(lightingResources());
  CNavFilterArray filters;
  CNavFilter* filter = filters.AddFilter();
  filter->SetFullDescription(lightingString(kStrFilter).c_str());
  filter->Add(L"*.ies");
  CNavDataArray data;
  CIESFileNavDialog dialog(data, filters, 0, CWnd::FromHandle(nyedGetMainWindow()));
  dialog.SetDialogCaption(lightingString(kStrCaption).c_str());
  dialog.SetCreatingFile(FALSE);
  dialog.SetPreviewPresent(TRUE);
  dialog.SetPreviewVisible(TRUE);
  dialog.SetForcedFilterIndex(0);
  if (FindIESFile(fileName)) dialog.SetFileName(fileName.c_str());
  const std::vector<std::wstring> folders = webFolders();
  if (!folders.empty()) dialog.SetDefaultInitialFolder(folders.front().c_str());
  // The caller's name is written only past this test, so cancelling leaves it untouched.
  if (dialog.DoModal() != IDOK || data.GetCount() == 0) return 2;
  fileName = data.GetAt(0)->GetText().GetString();
  return 1;
}
