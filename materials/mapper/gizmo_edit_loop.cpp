#include "materials/mapper/gizmo_edit_loop.h"

#include <cwctype>
#include <string>

#include "core/static_resource_library.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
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
  if (GetSelectionMapping(set, projection, transform, frame) != Korb::eOk) return nullptr;
  NyGzMaterialMapper* gizmo =
      NyGzMaterialMapper::cast(manager.createGizmo(gizmoClassIdOfMappingType(mappingType)));
  if (gizmo == nullptr || gizmo->implementation() == nullptr) return nullptr;
  NyGzMaterialMapperImp* imp = gizmo->implementation();
  imp->setEditMode(static_cast<unsigned>(gizmoEditMode));
  InitMapperGizmoFromMatrix(gizmo, transform, frame);
  // The objects show the gizmo's mapping before the user does anything.
  ApplyMappingOfType(set, mappingType, imp->shapeTransform());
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
    nyedInitGet(kPointPromptRules, keywords.c_str());
    ads_point point = {0, 0, 0};
    const int status = nyedGetPoint(nullptr, prompt.c_str(), point);
    // An error answer would come again at once: the edit ends as on Escape.
    if (status == RTCAN || status == RTNONE || status == RTERROR) return 2;
    if (status != RTKWORD) continue;
    std::wstring keyword;
    if (nyedGetInput(&keyword) != RTNORM) return 0;
    if (sameWord(keyword, L"Move") || sameWord(keyword, L"Rotate")) {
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

// The manager's edit, ended when the loop is left; the gizmos it made go with it.
class EditScope {
 public:
  explicit EditScope(NyGzManager& manager) : manager_(manager) { manager_.begin(); }
  ~EditScope() {
    manager_.end();
    activeMapperGizmo = nullptr;
  }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  NyGzManager& manager_;
};

}  // namespace

int EditMappingWithGizmo(const ads_name set) {
  NyGzManager* manager = NyGzService::getService() != nullptr ? nygzManager(curDoc(), true) : nullptr;
  if (manager == nullptr) return -1;
  const DisplayWireframeOverride wireframe;
  activeMapperGizmo = startGizmo(*manager, set);
  if (activeMapperGizmo == nullptr) return -1;
  const EditScope scope(*manager);
  return promptWhileEditing(set);
}

void applyEditModeToGizmo() {
  NyGzMaterialMapperImp* imp = activeImplementation();
  if (imp == nullptr) return;
  imp->setEditMode(static_cast<unsigned>(gizmoEditMode));
  activeMapperGizmo->refresh();
  if (gizmoMenuWindow != nullptr) gizmoMenuWindow->syncMenuChecks();
  activeMapperGizmo->redraw();
}

Korb::ErrorStatus FitMappingToObjects() {
  if (activeImplementation() == nullptr) return Korb::eNoActiveGizmo;
  const auto projection = static_cast<NyGiMapper::Projection>(projectionOfMappingType(mappingType));
  applyGizmoMapperToSelection(
      NyGiMapper(projection, NyGeMatrix3d(), NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0));
  int read = projectionOfMappingType(mappingType);
  NyGeMatrix3d common;
  NyGeMatrix3d* transform = &common;
  NyGeMatrix3d frame;
  const Korb::ErrorStatus es = GetSelectionMapping(mappingSelection, read, transform, frame);
  if (es == Korb::eOk) InitMapperGizmoFromMatrix(activeMapperGizmo, transform, frame);
  activeMapperGizmo->redraw();
  return es;
}
