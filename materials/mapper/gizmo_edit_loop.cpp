/*
 * Runs one on-screen edit of a mapping, from creating the gizmo to the keyword or key that ends
 * it. EditMappingWithGizmo starts the gizmo, opens an EditScope and waits in promptWhileEditing,
 * while right clicks reach ShowGizmoContextMenu through the message filter. The prompt and the
 * menu share global state: activeMapperGizmo, mappingType, mappingSelection and gizmoEditMode.
 * Functions that act on the gizmo first check activeImplementation, so they do nothing outside an
 * edit.
 */
#include "materials/mapper/gizmo_edit_loop.h"

#include <cwctype>
#include <string>

#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/message_hooks.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/menu.h"
#include "materials/mapper/gizmo_menu_window.h"
#include "materials/mapper/legacy_material_check.h"
#include "materials/mapper/mapper_gizmo_imp.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/mapper_string_ids.h"
#include "materials/mapper/mapping_reader.h"
#include "materials/mapper/mapping_writer.h"

namespace {

// No limits check, ortho not applied in Z, no object snap.
constexpr int kPointPromptRules = 0xC08;
constexpr UINT kRightButtonDown = 516;
constexpr UINT kGizmoMenu = 41028;

// Compares in screen coordinates by moving the client rectangle to the view's screen origin. The
// right and bottom edges are outside: a view 800 wide starting at x 100 accepts 100 to 899. No
// view counts as outside.
bool insideDrawingView(POINT screenPoint) {
  HWND view = nyedGetDrawingViewWindow();
  if (view == nullptr) return false;
  RECT client{};
  ::GetClientRect(view, &client);
  POINT origin{0, 0};
  ::ClientToScreen(view, &origin);
  return screenPoint.x >= origin.x + client.left && screenPoint.x < origin.x + client.right &&
         screenPoint.y >= origin.y + client.top && screenPoint.y < origin.y + client.bottom;
}

// Made once, a hidden child of the frame that takes the menu's commands.
// Made on first use, and again when its window went with the frame it was made in.
CGizmoMenuWnd* menuWindow() {
  // The C++ object can outlive its window, so the pointer alone proves nothing; a stale one is
  // deleted before a new window is made.
  if (gizmoMenuWindow != nullptr && ::IsWindow(gizmoMenuWindow->m_hWnd)) return gizmoMenuWindow;
  delete gizmoMenuWindow;
  gizmoMenuWindow = nullptr;
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr) return nullptr;
  auto* window = new CGizmoMenuWnd();
  if (!window->Create(nullptr, L"", WS_CHILD | WS_MINIMIZE, CRect(0, 0, 1, 1), frame, 0)) {
    delete window;
    return nullptr;
  }
  window->syncMenuChecks();
  // Stored only once Create has succeeded, so after a failure the next right click tries again.
  gizmoMenuWindow = window;
  return window;
}

// Ignores case but needs the whole word: "move" matches "Move", "M" does not. The capitals inside
// "reseT" and "sWitch" therefore play no part in the comparison.
bool sameWord(const std::wstring& a, const wchar_t* b) {
  const std::wstring other = b;
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(other[i])) return false;
  }
  return true;
}

NyGzMaterialMapperImp* activeImplementation() {
  return activeMapperGizmo != nullptr ? activeMapperGizmo->implementation() : nullptr;
}

// The shape is reset before its transform is read, so the objects get the reset mapping and not
// the one being edited.
void resetActiveGizmo() {
  NyGzMaterialMapperImp* imp = activeImplementation();
  if (imp == nullptr) return;
  activeMapperGizmo->resetShape();
  ApplyMappingOfType(mappingSelection, mappingType, imp->shapeTransform());
}

// The gizmo of the mapping type made by the manager and started on the selection, or null.
NyGzMaterialMapper* startGizmo(NyGzManager& manager, const ads_name set) {
  int projection = projectionOfMappingType(mappingType);
  NyGeMatrix3d common;
  NyGeMatrix3d* transform = &common;
  NyGeMatrix3d frame;
  // This and the later failures return before any mapping is written to the objects.
  if (GetSelectionMapping(set, projection, transform, frame) != Korb::eOk) return nullptr;
  NyGzMaterialMapper* gizmo =
      NyGzMaterialMapper::cast(manager.createGizmo(gizmoClassIdOfMappingType(mappingType)));
  if (gizmo == nullptr || gizmo->implementation() == nullptr) return nullptr;
  NyGzMaterialMapperImp* imp = gizmo->implementation();
  imp->setEditMode(static_cast<unsigned>(gizmoEditMode));
  InitMapperGizmoFromMatrix(gizmo, transform, frame);
  // The objects show the gizmo's mapping before the user does anything.
  ApplyMappingOfType(set, mappingType, imp->shapeTransform());
  // Set after the shape is initialised and first applied, so later live changes go to the same
  // selection.
  imp->setLiveApplyTarget(set);
  return gizmo;
}

// The point prompt until the edit ends: the gizmo works through its own filters meanwhile.
int promptWhileEditing(const ads_name set) {
  bool legacy = false;
  hasLegacyMaterialInSelection(set, legacy);
  ResourceLibrary& library = staticResourceLibrary();
  const std::wstring prompt = library.loadResourceString(legacy ? kStrGizmoPromptWithFit : kStrGizmoPrompt);
  const std::wstring keywords =
      library.loadResourceString(legacy ? kStrGizmoKeywordsWithFit : kStrGizmoKeywords);
  for (;;) {
    // Repeated on each pass so that every nyedGetPoint runs with the same rules and keywords.
    nyedInitGet(kPointPromptRules, keywords.c_str());
    ads_point point = {0, 0, 0};
    const int status = nyedGetPoint(nullptr, prompt.c_str(), point);
    // An error answer would come again at once: the edit ends as on Escape.
    if (status == RTCAN || status == RTNONE || status == RTERROR) return 2;
    // A picked point is discarded and the prompt comes again; only keywords act from here on.
    if (status != RTKWORD) continue;
    std::wstring keyword;
    // Failing to read the keyword ends the edit with 0, apart from the 2 of a normal end.
    if (nyedGetInput(&keyword) != RTNORM) return 0;
    if (sameWord(keyword, L"Move") || sameWord(keyword, L"Rotate")) {
      // Mode 1 moves and mode 2 rotates; the global is set first because applyEditModeToGizmo
      // reads it.
      gizmoEditMode = sameWord(keyword, L"Move") ? 1 : 2;
      applyEditModeToGizmo();
    } else if (sameWord(keyword, L"Fit")) {
      FitMappingToObjects();
    } else if (sameWord(keyword, L"reseT")) {
      resetActiveGizmo();
    } else if (sameWord(keyword, L"sWitch")) {
      return 1;
    }
  }
}

// The manager's edit, ended when the loop is left; the gizmos it made go with it. The menu filter
// listens only while it lasts.
class EditScope {
 public:
  explicit EditScope(NyGzManager& manager) : manager_(manager) {
    manager_.begin();
    nyedRegisterFilterWinMsg(&ShowGizmoContextMenu);
  }
  ~EditScope() {
    // The filter goes first, so no right click can reach a gizmo that the manager's end is taking
    // away; the pointer is cleared last.
    nyedRemoveFilterWinMsg(&ShowGizmoContextMenu);
    manager_.end();
    activeMapperGizmo = nullptr;
  }
  // A copy would remove the filter and end the manager's edit a second time.
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  NyGzManager& manager_;
};

}  // namespace

int EditMappingWithGizmo(const ads_name set) {
  NyGzManager* manager = NyGzService::getService() != nullptr ? nygzManager(curDoc(), true) : nullptr;
  if (manager == nullptr) return -1;
  // Declared before the scope and so destroyed after it: the edit is over before the wireframe
  // override is lifted.
  const DisplayWireframeOverride wireframe;
  activeMapperGizmo = startGizmo(*manager, set);
  // Leaves before EditScope exists, so neither begin nor end is called on the manager when no
  // gizmo started.
  if (activeMapperGizmo == nullptr) return -1;
  const EditScope scope(*manager);
  return promptWhileEditing(set);
}

void applyEditModeToGizmo() {
  NyGzMaterialMapperImp* imp = activeImplementation();
  if (imp == nullptr) return;
  imp->setEditMode(static_cast<unsigned>(gizmoEditMode));
  activeMapperGizmo->refresh();
  // The menu window is made by the first right click, so it may not exist yet when the mode
  // changes by keyword.
  if (gizmoMenuWindow != nullptr) gizmoMenuWindow->syncMenuChecks();
  activeMapperGizmo->redraw();
}

Korb::ErrorStatus FitMappingToObjects() {
  if (activeImplementation() == nullptr) return Korb::eNoActiveGizmo;
  const auto projection = static_cast<NyGiMapper::Projection>(projectionOfMappingType(mappingType));
  // Writes a mapper with a default matrix first and then reads the mapping back, so the gizmo
  // starts from the refitted mapping. Reading first would return the mapping being replaced.
  applyGizmoMapperToSelection(
      NyGiMapper(projection, NyGeMatrix3d(), NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0));
  int read = projectionOfMappingType(mappingType);
  NyGeMatrix3d common;
  NyGeMatrix3d* transform = &common;
  NyGeMatrix3d frame;
  const Korb::ErrorStatus es = GetSelectionMapping(mappingSelection, read, transform, frame);
  // When the read fails the gizmo keeps its shape, is still redrawn, and the status goes to the
  // caller.
  if (es == Korb::eOk) InitMapperGizmoFromMatrix(activeMapperGizmo, transform, frame);
  activeMapperGizmo->redraw();
  return es;
}

bool ShowGizmoContextMenu(MSG* message) {
  if (activeImplementation() == nullptr || message == nullptr || message->message != kRightButtonDown ||
      !insideDrawingView(message->pt)) {
    return false;
  }
  // Must be in place before LoadMenu, which looks for the menu in the current resource module; the
  // switch lasts until the function returns.
  const ResourceHandleSwitch resources(staticResourceLibrary().getResourceLibrary());
  CGizmoMenuWnd* window = menuWindow();
  if (window == nullptr) return false;
  CMenu menu;
  if (!menu.LoadMenu(kGizmoMenu)) return false;
  bool legacy = false;
  hasLegacyMaterialInSelection(mappingSelection, legacy);
  // Submenu 1 serves selections with legacy materials, 0 the rest. The popup belongs to menu and
  // must not be deleted here.
  CMenu* popup = menu.GetSubMenu(legacy ? 1 : 0);
  if (popup == nullptr) return false;
  window->syncMenuChecks();
  popup->CheckMenuItem(kGizmoMenuMove, MF_BYCOMMAND | static_cast<UINT>(window->moveCheck()));
  popup->CheckMenuItem(kGizmoMenuRotate, MF_BYCOMMAND | static_cast<UINT>(window->rotateCheck()));
  // Blocks until the menu closes. The chosen command is posted to window, which has to outlive
  // this call, and that is why it is kept globally and not as a local.
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, message->pt.x, message->pt.y, window);
  return false;
}
