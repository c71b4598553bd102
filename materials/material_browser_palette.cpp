/*
 * Puts the material browser widget into a dockable palette and keeps its filters, size, focus and
 * saved state in step with the host application. The palette creates the widget and its host
 * together and takes them down through releaseBrowser, reached from both OnDestroy and the
 * destructor. The in-scene filters are rebuilt once, and ApplyInSceneFilter shows the checked one
 * in the list's heading. Save and Load pass the widget's state and selected library item through
 * an XML node. The palette set around it reports showing and hiding, and on restore moves library
 * entries from the registry into the widget.
 */
#include "materials/material_browser_palette.h"

#include <filesystem>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/profile_manager.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/msxml/nyut_xml.h"
#include "hostapi/ui/palette_set_states.h"
#include "hostapi/ui/palette_theme.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/keyboard.h"
#include "hostapi/win/registry.h"
#include "materials/material_browser_host.h"
#include "materials/material_palette_keys.h"
#include "materials/material_palette_set_state.h"
#include "materials/material_system.h"

using Torvelin::MaterialUI::Command;
using Torvelin::MaterialUI::CommandGroup;
using Torvelin::MaterialUI::MaterialBrowser;

IMPLEMENT_DYNCREATE(CMaterialBrowserPalette, CRyUiPalette)
IMPLEMENT_DYNCREATE(CMaterialBrowserPaletteSet, CRyUiPaletteSet)

namespace {

constexpr GUID kBrowserToolId{0x9278AB26, 0x9620, 0x4FC2, {0x87, 0xF1, 0xE4, 0xC1, 0x18, 0x7D, 0x2E, 0xEA}};
// Dealt with in PreTranslateMessage, which sees messages taken from the queue, so it has to be
// posted and not sent.
constexpr UINT kCloseMenusMessage = WM_USER + 37;

// A key being forwarded to the widget comes back to the palette; it is swallowed meanwhile.
bool forwardingKey = false;

struct FilterRow {
  int id;
  unsigned text;
};

// In the order they are added to the group.
constexpr FilterRow kFilters[] = {{kFilterAllMaterials, 41103},
                                  {kFilterUsedMaterials, 41104},
                                  {kFilterSelectedMaterials, 41106},
                                  {kFilterUnusedMaterials, 41105}};

// An id missing from the table gets the text of the first row, so the heading still names a
// filter.
unsigned filterTextId(int id) {
  for (const FilterRow& row : kFilters) {
    if (row.id == id) {
      return row.text;
    }
  }
  return 41103;
}

std::wstring text(unsigned id) {
  return staticResourceLibrary().loadResourceString(id);
}

}  // namespace

// Sizes are given for 96 DPI: 300 pixels on a 144 DPI window become 300 * 144 / 96 = 450. Without
// a window the system DPI is used.
int scaledByDpi(int pixels, HWND window) {
  return MulDiv(pixels, static_cast<int>(window != nullptr ? GetDpiForWindow(window) : GetDpiForSystem()),
                96);
}

CSize materialPaletteSetMaximumSize(HWND window) {
  return CSize(scaledByDpi(400, window), scaledByDpi(1000, window));
}

std::wstring GetProfileRegistryPath() {
  NyVariableValue value;
  if (nyedGetVarValue(L"CPROFILE", value) != 5100 || !std::holds_alternative<std::wstring>(value)) {
    return {};
  }
  NyApProfileManager* manager = nyApProfileManagerPtr();
  if (manager == nullptr) {
    return {};
  }
  CString key;
  manager->ProfileRegistryKey(key, std::get<std::wstring>(value).c_str());
  const std::wstring full = key.GetString();
  const std::wstring root = L"HKEY_CURRENT_USER";
  // Searching backwards from position 0 is a prefix test. With nothing after the root there is no
  // path to answer, so the result is empty.
  if (full.empty() || full.rfind(root, 0) != 0 || full.size() <= root.size()) {
    return {};
  }
  // The extra 1 skips the backslash: HKEY_CURRENT_USER\Software\Abc gives Software\Abc, which can
  // be opened under the root handle.
  return full.substr(root.size() + 1);
}

std::wstring favoritesLibraryFile() {
  std::wstring folder;
  if (!nydbHostApplicationServices()->getUserDataFolder(folder)) {
    return {};
  }
  while (!folder.empty() && folder.back() == L'\\') {
    folder.pop_back();
  }
  folder += L"\\Materials\\";
  std::error_code error;
  std::filesystem::create_directories(Korb::nativePath(folder), error);
  return folder + L"FavoriteMaterials.torvlib";
}

// The palette.

BEGIN_MESSAGE_MAP(CMaterialBrowserPalette, CRyUiPalette)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMaterialBrowserPalette::~CMaterialBrowserPalette() {
  // After OnDestroy this finds browser_ null and returns at once.
  releaseBrowser();
  if (backgroundBrush_ != nullptr) {
    DeleteObject(backgroundBrush_);
  }
}

int CMaterialBrowserPalette::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPalette::OnCreate(create) == -1) {
    return -1;
  }
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  browser_ = MaterialBrowser::Create(m_hWnd, false, true);
  host_ = new CMaterialBrowserHost(this);
  // Done before the host is attached, so the host gets no calls from the rebuilding.
  buildInSceneFilters();
  if (browser_ != nullptr) {
    browser_->SetHost(host_);
    const std::wstring favorites = favoritesLibraryFile();
    if (!favorites.empty()) {
      browser_->SetFavoritesLibraryFile(favorites);
    }
    RECT client{};
    GetClientRect(&client);
    OnSize(0, client.right - client.left, client.bottom - client.top);
    browser_->Show(true);
  }
  return 0;
}

void CMaterialBrowserPalette::OnSize(UINT type, int width, int height) {
  CRyUiPalette::OnSize(type, width, height);
  // A zero width or height is not passed on; the widget keeps its last size.
  if (browser_ != nullptr && width != 0 && height != 0) {
    browser_->Resize(width, height);
  }
}

void CMaterialBrowserPalette::OnDestroy() {
  // Before the base handler, while the window the widget was created in still exists.
  releaseBrowser();
  CRyUiPalette::OnDestroy();
}

void CMaterialBrowserPalette::OnSetFocus(CWnd* old) {
  CRyUiPalette::OnSetFocus(old);
  if (browser_ != nullptr) {
    browser_->SetFocus();
  }
}

int CMaterialBrowserPalette::OnMouseActivate(CWnd* top, UINT hitTest, UINT message) {
  CRyUiPalette::OnMouseActivate(top, hitTest, message);
  if (browser_ != nullptr) {
    browser_->SetFocus();
  }
  // Fixed answer, whatever the base class said: the window is activated and the click still goes
  // through.
  return static_cast<int>(MA_ACTIVATE);
}

BOOL CMaterialBrowserPalette::PreTranslateMessage(MSG* message) {
  if (forwardingKey) {
    return TRUE;
  }
  if (browser_ == nullptr) {
    return FALSE;
  }
  if (isForwardedPaletteKey(*message)) {
    // The send returns after the widget has handled the key, so the flag covers just that time;
    // left up, it would make the palette swallow all later messages.
    forwardingKey = true;
    ::SendMessageW(browser_->GetWindowId(), message->message, message->wParam, message->lParam);
    forwardingKey = false;
    return TRUE;
  }
  // Calls CWnd directly, so CRyUiPalette's own translation is passed by.
  return CWnd::PreTranslateMessage(message);
}

bool CMaterialBrowserPalette::CanFrameworkTakeFocus() {
  CRyUiPaletteSet* set = GetPaletteSet();
  return set != nullptr && set->IsFloating() && browser_ != nullptr && browser_->CanYieldFocus();
}

void CMaterialBrowserPalette::OnThemeChanged() {
  if (m_hWnd == nullptr) {
    return;
  }
  syncMaterialUiTheme();
  if (backgroundBrush_ != nullptr) {
    DeleteObject(backgroundBrush_);
    // Nulled because the theme may be missing below; the destructor would otherwise delete the
    // same brush again.
    backgroundBrush_ = nullptr;
  }
  if (CRyUiPaletteTheme* theme = GetTheme()) {
    backgroundBrush_ = CreateSolidBrush(theme->GetColor(kPaletteColorBackground));
  }
}

void CMaterialBrowserPalette::buildInSceneFilters() {
  // The enabled mark, set at the end, doubles as the sign that the filters were built, so a second
  // call does nothing.
  if (browser_ == nullptr || browser_->IsInSceneMaterialsViewFilterEnabled()) {
    return;
  }
  if (CommandGroup* group = browser_->GetInSceneMaterialsViewFilters()) {
    // The id is taken down before the old commands are released, as the pointer may not outlive
    // them.
    const Command* checked = group->GetCheckedCommand();
    const int checkedId = checked != nullptr ? checked->GetId() : -1;
    // A copy, since removing commands changes the group's own list.
    std::vector<Command*> old = group->GetCommands();
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
      group->RemoveCommand(*it);
      (*it)->Release();
    }
    {
      const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
      const std::wstring prefix = text(41120) + L" ";
      for (const FilterRow& row : kFilters) {
        group->AddCommand(Command::Create(row.id, prefix + text(row.text)));
      }
    }
    const std::vector<Command*> made = group->GetCommands();
    for (Command* command : made) {
      // If used materials were checked before, the new command with that id is checked again; if
      // nothing was checked, the first row, all materials, is.
      if ((checkedId == -1 && command == made.front()) || command->GetId() == checkedId) {
        command->SetCheckable(true);
        command->SetChecked(true);
      }
    }
  }
  ApplyInSceneFilter();
  browser_->EnableInSceneMaterialsViewFilter(true);
  if (Command* purge = browser_->GetCommandFromId(kBrowserCommandPurge)) {
    purge->SetVisible(true);
  }
}

// Changes only the heading, not the list; the host's ExecuteCommand invalidates the list
// afterwards. With kFilterUsedMaterials checked the heading is string 41121, a space and string
// 41104.
void CMaterialBrowserPalette::ApplyInSceneFilter() {
  if (browser_ == nullptr) {
    return;
  }
  CommandGroup* group = browser_->GetInSceneMaterialsViewFilters();
  Command* checked = group != nullptr ? group->GetCheckedCommand() : nullptr;
  Command* header = browser_->GetCommandFromId(kBrowserCommandInSceneHeader);
  if (checked == nullptr || header == nullptr) {
    return;
  }
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  header->SetText(text(41121) + L" " + text(filterTextId(checked->GetId())));
}

void CMaterialBrowserPalette::SelectDefaultOnFirstRun() {
  if (browser_ == nullptr) {
    return;
  }
  const std::wstring key = std::wstring(nydbHostApplicationServices()->getUserRegistryProductRootKey()) +
                           L"\\TorvelinMaterial\\MaterialBrowser";
  {
    // The inner block closes this key before it is opened again for writing.
    CRegKey reader;
    DWORD done = 0;
    // A missing key, a missing value and a stored 0 all count as a first run.
    if (reader.Open(HKEY_CURRENT_USER, key.c_str(), KEY_READ) == ERROR_SUCCESS &&
        reader.QueryDWORDValue(L"!FirstRunAfterInstall", done) == ERROR_SUCCESS && done != 0) {
      return;
    }
  }
  browser_->Select(L"", L"", L"");
  CRegKey writer;
  // If the mark cannot be written, the default selection is simply made again next time.
  if (writer.Create(HKEY_CURRENT_USER, key.c_str(), KEY_WRITE) == ERROR_SUCCESS) {
    writer.SetDWORDValue(L"!FirstRunAfterInstall", 1);
  }
}

BOOL CMaterialBrowserPalette::Save(IUnknown* node) {
  if (browser_ == nullptr) {
    return FALSE;
  }
  CRyUiPalette::Save(node);
  CComPtr<IXMLDOMNode> parent = domNodeOf(node);
  if (!parent) {
    return FALSE;
  }
  CComPtr<IXMLDOMNode> element;
  // An element from an earlier save is emptied and used again, so the node does not collect a
  // second one.
  if (NyUt::GetChildNode(parent, L"MaterialBrowserPalette", &element) == S_OK) {
    NyUt::RemoveChildren(element);
  } else if (FAILED(NyUt::AddChildNode(parent, L"MaterialBrowserPalette", &element)) || !element) {
    return FALSE;
  }
  if (FAILED(NyUt::SetAttributeValue(element, L"MaterialBrowserState", browser_->SaveState().c_str()))) {
    return FALSE;
  }
  std::wstring library;
  std::wstring item;
  std::wstring treeView;
  if (browser_->GetSelectedLibraryFileAndItem(library, item)) {
    // Library a.torvlib with item Oak is stored as a.torvlib#Oak, which Load takes apart at the #.
    // With nothing selected an empty attribute is still written.
    treeView = item.empty() ? library : library + L"#" + item;
  }
  return SUCCEEDED(NyUt::SetAttributeValue(element, L"MaterialBrowserTreeViewState", treeView.c_str()));
}

BOOL CMaterialBrowserPalette::Load(IUnknown* node) {
  if (browser_ == nullptr) {
    return FALSE;
  }
  CRyUiPalette::Load(node);
  CComPtr<IXMLDOMNode> parent = domNodeOf(node);
  CComPtr<IXMLDOMNode> element;
  if (!parent || NyUt::GetChildNode(parent, L"MaterialBrowserPalette", &element) != S_OK) {
    return FALSE;
  }
  std::wstring state;
  if (NyUt::GetAttributeValue(element, L"MaterialBrowserState", state) != S_OK) {
    return FALSE;
  }
  browser_->LoadState(state);
  ApplyInSceneFilter();  // the state may have checked another filter
  std::wstring treeView;
  // The state is already loaded by now, so FALSE here means that just the library selection was
  // not restored.
  if (NyUt::GetAttributeValue(element, L"MaterialBrowserTreeViewState", treeView) != S_OK) {
    return FALSE;
  }
  const auto hash = treeView.find(L'#');
  const std::wstring library = hash == std::wstring::npos ? treeView : treeView.substr(0, hash);
  const std::wstring item = hash == std::wstring::npos ? L"" : treeView.substr(hash + 1);
  browser_->Select(library, item, L"");
  return TRUE;
}

void CMaterialBrowserPalette::releaseBrowser() {
  if (browser_ == nullptr) {
    return;
  }
  // The commands go while their group still exists, then the widget, and the host last, because
  // the widget was given a pointer to it and may use it until deleted.
  if (CommandGroup* group = browser_->GetInSceneMaterialsViewFilters()) {
    std::vector<Command*> commands = group->GetCommands();
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
      group->RemoveCommand(*it);
      (*it)->Release();
    }
  }
  delete browser_;
  browser_ = nullptr;
  delete host_;
  host_ = nullptr;
}

// The palette set.

BEGIN_MESSAGE_MAP(CMaterialBrowserPaletteSet, CRyUiPaletteSet)
ON_WM_WINDOWPOSCHANGING()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMaterialBrowserPaletteSet::CMaterialBrowserPaletteSet() : CRyUiPaletteSet(kBrowserToolId) {}

void CMaterialBrowserPaletteSet::activateCloseMenus() {
  auto* palette = dynamic_cast<CMaterialBrowserPalette*>(GetActivePalette());
  if (palette != nullptr && palette->browser() != nullptr) {
    if (Command* command = palette->browser()->GetCommandFromId(kBrowserCommandCloseMenus)) {
      command->Activate();
    }
  }
}

void CMaterialBrowserPaletteSet::OnWindowPosChanging(WINDOWPOS* change) {
  // A plain move or resize carries neither flag and changes no state.
  if ((change->flags & SWP_SHOWWINDOW) != 0) {
    MaterialBrowserSetState(true);
  } else if ((change->flags & SWP_HIDEWINDOW) != 0) {
    MaterialBrowserSetState(false);
    activateCloseMenus();
  }
  CRyUiPaletteSet::OnWindowPosChanging(change);
}

void CMaterialBrowserPaletteSet::OnShowWindow(BOOL show, UINT status) {
  MaterialBrowserSetState(show != FALSE);
  CRyUiPaletteSet::OnShowWindow(show, status);
}

void CMaterialBrowserPaletteSet::OnDestroy() {
  // Counts down so the remaining indexes stay valid if a palette leaves the set while being
  // destroyed.
  for (int i = GetPaletteCount() - 1; i >= 0; --i) {
    if (CRyUiPalette* palette = GetPalette(i); palette != nullptr && palette->GetSafeHwnd() != nullptr) {
      palette->DestroyWindow();
    }
  }
  CRyUiPaletteSet::OnDestroy();
}

BOOL CMaterialBrowserPaletteSet::PreTranslateMessage(MSG* message) {
  switch (message->message) {
    case WM_CLOSE:
      MaterialBrowserSetState(false);
      break;
    case kCloseMenusMessage:
      activateCloseMenus();
      break;
    case WM_KEYDOWN:
      if (isPlainF1(*message)) {
        nyedHelp(L"", L"MaterialsBrowser", 0);
        return TRUE;
      }
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      // Characters go straight to CWnd, past the palette set's own translation.
      return CWnd::PreTranslateMessage(message);
    default:
      break;
  }
  return CRyUiPaletteSet::PreTranslateMessage(message);
}

void CMaterialBrowserPaletteSet::OnClosing() {
  MaterialBrowserSetState(false);
  CRyUiPaletteSet::OnClosing();
}

BOOL CMaterialBrowserPaletteSet::GetMinimumSize(CSize& size) {
  size = CSize(scaledByDpi(300, m_hWnd), scaledByDpi(530, m_hWnd));
  return TRUE;
}

BOOL CMaterialBrowserPaletteSet::GetMaximumSize(CSize& size) {
  size = materialPaletteSetMaximumSize(m_hWnd);
  return TRUE;
}

BOOL CMaterialBrowserPaletteSet::Save(IUnknown* node) {
  return saveMaterialPaletteSetState(*this, node, L"MaterialBrowserPaletteSet");
}

BOOL CMaterialBrowserPaletteSet::Load(IUnknown* node) {
  return loadMaterialPaletteSetState(*this, node, L"MaterialBrowserPaletteSet");
}

void CMaterialBrowserPaletteSet::RestoreControlBar(UINT dockBarId, const RECT* rect) {
  CRyUiPaletteSet::RestoreControlBar(dockBarId, rect);
  // After the base call, as it hands the entries to the palette that is active by then.
  moveLibraryEntriesFromProfile();
}

void CMaterialBrowserPaletteSet::moveLibraryEntriesFromProfile() {
  auto* palette = dynamic_cast<CMaterialBrowserPalette*>(GetActivePalette());
  if (palette == nullptr) {
    return;
  }
  const std::wstring keyName = GetProfileRegistryPath() + L"\\Dialogs\\MaterialBrowser";
  CRegKey key;
  if (key.Open(HKEY_CURRENT_USER, keyName.c_str(), KEY_READ | KEY_SET_VALUE) != ERROR_SUCCESS) {
    return;
  }
  // At most the values there now, and no further than the first that cannot be read or deleted:
  // a value that stays would otherwise be asked for again and again.
  DWORD count = 0;
  for (;; ++count) {
    wchar_t name[512];
    DWORD length = 512;
    if (RegEnumValueW(key, count, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
  }
  for (DWORD moved = 0; moved < count; ++moved) {
    wchar_t name[512];
    // Reset each round, because RegEnumValueW overwrites it with the length of the name it found.
    DWORD length = 512;
    // Index 0 each time, because deleting a value moves the next one into its place: three values
    // are read one after another at index 0.
    if (RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      return;
    }
    std::wstring path;
    if (key.QueryStringValue(name, path) != ERROR_SUCCESS) {
      return;
    }
    if (palette->browser() != nullptr) {
      palette->browser()->AddLibraryFile(path, name, false);
    }
    // Deleted once handed over, so the next restore finds nothing to move.
    if (key.DeleteValue(name) != ERROR_SUCCESS) {
      return;
    }
  }
}
