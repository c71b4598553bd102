/*
 * Hosts the light list dialog in a dockable palette and tells the host whether the list is
 * showing. Creating the set creates its palette, which in turn creates the dialog; destruction
 * runs the other way, and each level clears its pointer to the one below. Theme changes pass down
 * the same chain. A reload is posted to the palette's window and handled later, when the palette
 * checks that it still applies. A failed dialog leaves an empty palette, so the users of the
 * dialog pointer test it for null.
 */
#include "lighting/light_list_palette.h"

#include <cmath>

#include "core/resource_handle_switch.h"
#include "core/resource_string.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/light_list_state.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/scene/light.h"
#include "hostapi/win/keyboard.h"
#include "lighting/light_list_dlg.h"
#include "lighting/light_list_selection.h"
#include "lighting/light_module_resources.h"
#include "lighting/light_resources.h"

// {0939E07C-FCEF-4C0D-8349-662031189B8A}
namespace {
constexpr GUID kLightListToolId{0x0939e07c, 0xfcef, 0x4c0d, {0x83, 0x49, 0x66, 0x20, 0x31, 0x18, 0x9b, 0x8a}};
// The same number as the dialog's own description command; each window handles it in its own
// message map, and both end in ToggleDescription.
constexpr UINT kShowDescription = 2000;
constexpr DWORD kPaletteStyle = 0x50000000;

// Uses the system DPI, not a window's: 100 at 144 DPI gives 150.
int scaled(int pixels) {
  return static_cast<int>(std::lround(pixels * static_cast<double>(GetDpiForSystem()) / 96.0));
}
}  // namespace

NyVwLightListPaletteSet* lightListPaletteSet = nullptr;

BEGIN_MESSAGE_MAP(NyVwLightListESW, CRyUiPalette)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_LIGHTLIST_RELOAD, &NyVwLightListESW::OnReload)
ON_MESSAGE(WM_LIGHTLIST_UPDATE_LIGHT, &NyVwLightListESW::OnUpdateLight)
END_MESSAGE_MAP()

int NyVwLightListESW::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPalette::OnCreate(create) == -1) return -1;
  auto* dialog = new CLightListDlg();
  // Must stay in scope during Create, which looks up the dialog template in the light module's
  // resources.
  const ResourceHandleSwitch resources(lightModuleResources());
  if (!dialog->Create(CLightListDlg::kTemplateId, this)) {
    delete dialog;
    return 0;
  }
  // Set only after Create succeeds, so messages that arrive during creation still find null and
  // are passed over.
  dialog_ = dialog;
  dialog_->ShowWindow(SW_SHOW);
  return 0;
}

void NyVwLightListESW::OnSize(UINT type, int width, int height) {
  if (dialog_ == nullptr) return;
  CRyUiPalette::OnSize(type, width, height);
  dialog_->MoveWindow(0, 0, width, height);
}

void NyVwLightListESW::OnDestroy() {
  // Destroying the window also deletes the dialog object, in its PostNcDestroy, so the pointer is
  // only cleared here and must not be deleted.
  if (dialog_ != nullptr && dialog_->m_hWnd != nullptr) dialog_->DestroyWindow();
  dialog_ = nullptr;
  CRyUiPalette::OnDestroy();
}

LRESULT NyVwLightListESW::OnReload(WPARAM, LPARAM) {
  NyApDocument* doc = curDoc();
  // The list shows the working database, so a reload is dropped while the current document has
  // another one. It is also dropped while the palette is hidden.
  if (doc != nullptr && doc->database() == nydbHostApplicationServices()->workingDatabase() &&
      dialog_ != nullptr && IsWindowVisible()) {
    dialog_->list().FillLights();
    // The rows are new: the lights still selected in the drawing are marked again.
    ShowPickedLightsInList(dialog_->list());
  }
  return 0;
}

// Raw pointers in a message are taken only from code of this process handing them over directly:
// a posted update (which anyone could queue) and one without a light change nothing.
LRESULT NyVwLightListESW::OnUpdateLight(WPARAM wParam, LPARAM lParam) {
  if (InPostedMessage() || dialog_ == nullptr || dialog_->list().m_hWnd == nullptr) return 0;
  const auto* light = NyDbLight::cast(reinterpret_cast<const NyDbObject*>(wParam));
  if (light == nullptr) return 0;
  const auto* erased = reinterpret_cast<const bool*>(lParam);
  // A null lParam counts as not erased. The cast above has already turned away objects that are
  // not lights.
  dialog_->list().UpdateLightRow(light, erased != nullptr && *erased);
  return 0;
}

BOOL NyVwLightListESW::PreTranslateMessage(MSG* message) {
  // GetKeyState is negative while the key is down, so this branch needs Shift to be up; returning
  // TRUE ends the message here.
  if (message->message == 0x4D && GetKeyState(VK_SHIFT) >= 0 && dialog_ != nullptr) {
    dialog_->OnDialogHelp();
    return TRUE;
  }
  return CRyUiPalette::PreTranslateMessage(message);
}

// A floating set may always give up the focus once there is a drawing view; a docked one only
// while the pointer is over that view. The right and bottom edges are outside: in a view 800 wide,
// x = 799 counts and 800 does not.
bool NyVwLightListESW::CanFrameworkTakeFocus() {
  HWND view = nyedGetDrawingViewWindow();
  if (view == nullptr) return false;
  CRyUiPaletteSet* set = GetPaletteSet();
  if (set != nullptr && set->IsFloating()) return true;
  POINT cursor{};
  GetCursorPos(&cursor);
  ::ScreenToClient(view, &cursor);
  RECT client{};
  ::GetClientRect(view, &client);
  return cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top &&
         cursor.y < client.bottom;
}

void NyVwLightListESW::OnThemeChanged() {
  if (dialog_ != nullptr) dialog_->ApplyTheme(GetTheme());
}

BEGIN_MESSAGE_MAP(NyVwLightListPaletteSet, CRyUiPaletteSet)
ON_WM_CREATE()
ON_WM_WINDOWPOSCHANGING()
ON_WM_SHOWWINDOW()
ON_COMMAND(kShowDescription, &NyVwLightListPaletteSet::OnToggleDescription)
END_MESSAGE_MAP()

NyVwLightListPaletteSet::NyVwLightListPaletteSet() : CRyUiPaletteSet(kLightListToolId) {}

int NyVwLightListPaletteSet::OnCreate(CREATESTRUCTW* create) {
  if (CRyUiPaletteSet::OnCreate(create) == -1) return -1;
  const ResourceHandleSwitch resources(lightModuleResources());
  auto* palette = new NyVwLightListESW();
  if (!palette->Create(kPaletteStyle, resourceString(kStrLightListName).c_str(), this, 0, 1)) {
    delete palette;
    // Returning -1 from the create handler makes the creation of the set's window fail as well.
    return -1;
  }
  // The dialog already exists at this point, made inside the palette's Create, so it gets its
  // colours and font before the palette joins the set.
  palette->OnThemeChanged();
  AddPalette(palette);
  palette_ = palette;
  return 0;
}

void NyVwLightListPaletteSet::PostNcDestroy() {
  CRyUiPaletteSet::PostNcDestroy();
  // The palette goes after the base class has finished; if creation failed, the pointer is null
  // and the delete does nothing.
  delete palette_;
  palette_ = nullptr;
}

void NyVwLightListPaletteSet::OnWindowPosChanging(WINDOWPOS* position) {
  // Plain moves and resizes carry neither flag and leave the state alone; hiding gives 0 and
  // showing gives 1.
  if ((position->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) {
    LightListSetState((position->flags & SWP_HIDEWINDOW) != 0 ? 0 : 1);
  }
  CRyUiPaletteSet::OnWindowPosChanging(position);
}

void NyVwLightListPaletteSet::OnShowWindow(BOOL show, UINT status) {
  LightListSetState(show ? 1 : 0);
  CRyUiPaletteSet::OnShowWindow(show, status);
}

BOOL NyVwLightListPaletteSet::PreTranslateMessage(MSG* message) {
  if (message->message == WM_CLOSE) LightListSetState(0);
  if (message->message == WM_CHAR || message->message == 0x0106 /* WM_SYSCHAR */) {
    // Characters skip the palette set's own translation and get only the basic window handling.
    return CWnd::PreTranslateMessage(message);
  }
  return CRyUiPaletteSet::PreTranslateMessage(message);
}

void NyVwLightListPaletteSet::OnClosing() {
  LightListSetState(0);
  CRyUiPaletteSet::OnClosing();
}

BOOL NyVwLightListPaletteSet::AddContextMenuItems(CMenu* menu, int hitFlag) {
  // The last item of the given menu is replaced by the description command: with 5 items, position
  // 4 is removed and filled again. For an empty menu `last` is -1, nothing is removed and the
  // command goes in at 0.
  const int last = menu->GetMenuItemCount() - 1;
  if (last >= 0) menu->RemoveMenu(static_cast<UINT>(last), MF_BYPOSITION);
  menu->InsertMenu(static_cast<UINT>(std::max(last, 0)), MF_BYPOSITION | MF_STRING, kShowDescription,
                   resourceString(kStrShowDescription).c_str());
  if (palette_ == nullptr || palette_->dialog() == nullptr) return FALSE;
  // The mark is read from the dialog's flags, so this menu and the dialog's background menu agree.
  if ((palette_->dialog()->descriptionFlags() & CLightListDlg::kDescriptionShown) != 0) {
    menu->CheckMenuItem(kShowDescription, MF_CHECKED);
  }
  return CRyUiPaletteSet::AddContextMenuItems(menu, hitFlag);
}

void NyVwLightListPaletteSet::OnToggleDescription() {
  if (palette_ != nullptr && palette_->dialog() != nullptr) palette_->dialog()->ToggleDescription();
}

void NyVwLightListPaletteSet::OnThemeChanged() {
  CRyUiPaletteSet::OnThemeChanged();
  if (palette_ != nullptr) palette_->OnThemeChanged();
}

// With GetMaximumSize this keeps the set between 100 and 400 units each way, which is 150 to 600
// pixels at 144 DPI.
BOOL NyVwLightListPaletteSet::GetMinimumSize(CSize& size) {
  size = CSize(scaled(100), scaled(100));
  return TRUE;
}

BOOL NyVwLightListPaletteSet::GetMaximumSize(CSize& size) {
  size = CSize(scaled(400), scaled(400));
  return TRUE;
}

void destroyLightListPaletteSet() {
  if (lightListPaletteSet == nullptr) return;
  // The window goes first, while the object is still whole, because its PostNcDestroy deletes the
  // palette. Clearing the global afterwards makes later reload requests find no window.
  if (lightListPaletteSet->m_hWnd != nullptr) lightListPaletteSet->DestroyWindow();
  delete lightListPaletteSet;
  lightListPaletteSet = nullptr;
}

HWND getLightListPaletteWindow() {
  if (lightListPaletteSet == nullptr || lightListPaletteSet->GetActivePalette() == nullptr) return nullptr;
  return lightListPaletteSet->GetActivePalette()->m_hWnd;
}

void postLightListReload() {
  // Posting returns at once, so the caller finishes its own work before the rows are read again.
  if (HWND window = getLightListPaletteWindow()) ::PostMessageW(window, WM_LIGHTLIST_RELOAD, 0, 0);
}
