/*
 * Reacts to editor events on behalf of the lights. Commands, layout switches and variable changes
 * lead to palette reloads, either posted or done at once. A change of LIGHTINGUNITS takes two
 * notifications: the first stores the old value in oldLightingUnits, the second compares, asks,
 * converts the intensities and clears it. Binding a block renames its lights, and quitting
 * releases the scratch databases.
 */
#include "lighting/light_ed_reactor.h"

#include <string>
#include <vector>

#include "core/doc_lock.h"
#include "core/host_helpers.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/light_list_state.h"
#include "hostapi/ed/main_thread_service.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/ed/usage_report.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/scene/light.h"
#include "hostapi/scene/light_service.h"
#include "hostapi/status.h"
#include "hostapi/ui/palette_set_states.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/text.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/distant_lights_question.h"
#include "lighting/light_doc_mgr_reactor.h"
#include "lighting/light_list_dlg.h"
#include "lighting/light_list_selection.h"
#include "lighting/light_palette_sets.h"
#include "lighting/sun_property_esw.h"

namespace {

constexpr const wchar_t* kTaskDialogs = L"/NyTaskDialogs;component/TaskDialogs.xaml";
// The two factors are reciprocals, so converting there and back restores an intensity up to
// rounding.
constexpr double kLuxPerFootCandle = 10.763910416709722;
constexpr double kFootCandlesPerLux = 0.09290304;

// The old value of LIGHTINGUNITS while it changes; -1 when none is held.
int oldLightingUnits = -1;

// A null name matches nothing, and case is ignored.
bool is(const wchar_t* name, const wchar_t* wanted) {
  return name != nullptr && Korb::equalsNoCase(name, wanted);
}

CLightListDlg* lightListDialog() {
  if (lightListPaletteSet == nullptr || lightListPaletteSet->palette() == nullptr) return nullptr;
  return lightListPaletteSet->palette()->dialog();
}

// Does nothing without a main frame, or for a set that is null or has no window. It leaves the
// state variables to its callers.
void showSet(CControlBar* set, bool show) {
  if (CFrameWnd* frame = nyedGetMainFrame(); frame != nullptr && set != nullptr && set->m_hWnd != nullptr) {
    frame->ShowControlBar(set, show ? TRUE : FALSE, FALSE);
  }
}

NyVwSunPropertyESW* sunPropertiesPalette() {
  if (sunPropertyPaletteSet == nullptr || sunPropertyPaletteSet->m_hWnd == nullptr) return nullptr;
  return sunPropertyPaletteSet->palette();
}

void postSunPropertiesReload() {
  if (NyVwSunPropertyESW* palette = sunPropertiesPalette(); palette != nullptr && palette->m_hWnd != nullptr)
    palette->PostMessage(WM_SUN_PALETTE_REFRESH, 0, 0);
}

// At once, not when idle: the palette shows what the change left.
void refreshSunPropertiesNow() {
  if (NyVwSunPropertyESW* palette = sunPropertiesPalette()) palette->refresh();
}

void setLightingUnits(short value) {
  if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(L"LIGHTINGUNITS")) {
    variable->setValue(value);
  }
}

// Fits the dialog to the callback type of nyedExecuteOnMainThread; the argument is not used.
void showDistantLightsDialogLater(void*) {
  ShowPhotometricDistantLightsDialog();
}

}  // namespace

// Stops at the first distant light. Lights that do not open are passed over, and a missing
// database or a failed id query counts as none.
bool HasDistantLights(NyDbDatabase* database) {
  std::vector<NyDbObjectId> ids;
  if (database == nullptr || NyLightServiceManager::instance()->getLightIds(database, ids) != Korb::eOk) {
    return false;
  }
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    if (light.openStatus() == Korb::eOk && light->lightType() == NyDbLight::kDistantLight) return true;
  }
  return false;
}

int ConvertLightIntensities(int oldUnits, int newUnits, NyDbDatabase* database) {
  if (database == nullptr) return 0;
  // A conversion needs 1 on one side. From 0 to 2 nothing changes and the result is still 1, as it
  // is when no old value is held.
  if (oldUnits == -1 || oldUnits == newUnits || (oldUnits != 1 && newUnits != 1)) return 1;
  // Leaving 1 multiplies and reaching 1 divides: 10 becomes about 107.6 from 1 to 2, and 100
  // becomes about 9.29 from 2 to 1. A 0 on the other side is treated like 2.
  const double factor = oldUnits == 1 ? kLuxPerFootCandle : kFootCandlesPerLux;
  std::vector<NyDbObjectId> ids;
  if (NyLightServiceManager::instance()->getLightIds(database, ids) != Korb::eOk) return 0;
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // Intensities given by another method do not depend on these units and stay as they are;
    // distant lights are left out too.
    if (light.openStatus() != Korb::eOk || light->physicalIntensityMethod() != NyDbLight::kIlluminance ||
        light->lightType() == NyDbLight::kDistantLight) {
      continue;
    }
    const double intensity = light->physicalIntensity();
    // The value is copied and the read ended first, so that the light is not open twice when it is
    // opened for write.
    light.close();
    NyDbObjectPointer<NyDbLight> writable(id, NyDb::kForWrite);
    if (writable.openStatus() == Korb::eOk) writable->setPhysicalIntensity(intensity * factor);
  }
  return 1;
}

void ShowPhotometricDistantLightsDialog() {
  // When the dialog cannot be loaded, the question is not asked and LIGHTINGUNITS keeps its value.
  if (!RyHostTaskDialog(kTaskDialogs, L"Dovrane.PhotometricDistantLights").IsLoaded()) return;
  NyApDocument* doc = nyDocManagerPtr()->mdiActiveDocument();
  // Only a lock this function took is given back.
  const bool locked =
      doc != nullptr && nyDocManagerPtr()->lockDocument(doc, NyAp::kWrite, nullptr, nullptr, true) == 0;
  if (AskAboutDistantLights(nullptr) != kKeepDistantLights) setLightingUnits(0);
  if (locked) nyDocManagerPtr()->unlockDocument(doc);
}

void CLightEdReactor::commandEnded(const wchar_t* name) {
  if (is(name, L"UNDO") || is(name, L"U") || is(name, L"MREDO")) {
    if (getIntSysVar(L"LIGHTLISTSTATE") != 0) postLightListReload();
  } else if (is(name, L"CLEANSCREENON")) {
    // Both states are read before the palettes are hidden, so the flags hold what was showing when
    // the clean screen began.
    lightListShownBeforeCleanScreen_ = getIntSysVar(L"LIGHTLISTSTATE") == 1;
    sunPropertiesShownBeforeCleanScreen_ = getIntSysVar(L"SUNPROPERTIESSTATE") == 1;
    showSet(lightListPaletteSet, false);
    showSet(sunPropertyPaletteSet, false);
  } else if (is(name, L"CLEANSCREENOFF")) {
    restorePalettesAfterCleanScreen(true);
  } else if (is(name, L"REFCLOSE") || is(name, L"BCLOSE")) {
    postLightListReload();
  } else if (is(name, L"UNITS")) {
    postSunPropertiesReload();
  }
}

// False hides both sets. True shows a set that was up before the clean screen or whose state
// variable is 1 now, which covers one opened meanwhile. The flags are not cleared here; the next
// CLEANSCREENON overwrites them.
void CLightEdReactor::restorePalettesAfterCleanScreen(bool show) {
  if (lightListPaletteSet != nullptr) {
    const bool wanted = show && (lightListShownBeforeCleanScreen_ || getIntSysVar(L"LIGHTLISTSTATE") == 1);
    showSet(lightListPaletteSet, wanted);
  }
  if (sunPropertyPaletteSet != nullptr) {
    const bool wanted =
        show && (sunPropertiesShownBeforeCleanScreen_ || getIntSysVar(L"SUNPROPERTIESSTATE") == 1);
    showSet(sunPropertyPaletteSet, wanted);
  }
}

void CLightEdReactor::sysVarWillChange(const wchar_t* name) {
  // This is the last chance to read the old value; lightingUnitsChanged finds only the new one in
  // the variable.
  if (is(name, L"LIGHTINGUNITS")) oldLightingUnits = getIntSysVar(L"LIGHTINGUNITS");
}

void CLightEdReactor::sysVarChanged(const wchar_t* name, bool) {
  if (is(name, L"CVPORT")) {
    postLightListReload();
  } else if (is(name, L"SUNPROPERTIESSTATE")) {
    if (getIntSysVar(L"SUNPROPERTIESSTATE") == 1) postSunPropertiesReload();
  } else if (is(name, L"LONGITUDE") || is(name, L"LATITUDE") || is(name, L"TIMEZONE") ||
             is(name, L"NORTHDIRECTION")) {
    // These variables bear on the sun's position, so the palette is refreshed directly instead of
    // by a posted message.
    if (getIntSysVar(L"SUNPROPERTIESSTATE") != 0) refreshSunPropertiesNow();
  } else if (is(name, L"LIGHTINGUNITS")) {
    lightingUnitsChanged();
  }
}

void CLightEdReactor::lightingUnitsChanged() {
  // Without a value held from sysVarWillChange there is nothing to compare with, so the change is
  // passed over.
  if (oldLightingUnits == -1) return;
  const int oldUnits = oldLightingUnits;
  const int newUnits = getIntSysVar(L"LIGHTINGUNITS");
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  nyuvmUtil::logSetting(L"LIGHTINGUNITS", newUnits);
  // The question is for a switch from 0 to a positive value in a drawing that has distant lights;
  // a change from 1 to 2 does not ask.
  if (oldUnits == 0 && newUnits > 0 && HasDistantLights(database) && nyedHostAllowsModalUi()) {
    // Outside the notification: the dialog may set the variable again.
    nyedExecuteOnMainThread(&showDistantLightsDialogLater, nullptr, false);
  }
  if (newUnits == 0 && nyedHostAllowsModalUi()) {
    RyHostTaskDialog dialog(kTaskDialogs, L"Units.RenderEngine");
    if (dialog.IsLoaded()) dialog.Show(nyedGetMainWindow());
  }
  // Uses the local copies of both values. The held value is cleared afterwards, so each change
  // needs its own old value, and the palette is refreshed last to show the converted lights.
  ConvertLightIntensities(oldUnits, newUnits, database);
  oldLightingUnits = -1;
  refreshSunPropertiesNow();
}

void CLightEdReactor::pickfirstModified() {
  if (lightListPaletteSet == nullptr || !lightListPaletteSet->IsVisible()) return;
  // While this bit is set a command is running, and the list does not follow the selection.
  if ((getIntSysVar(L"CMDACTIVE") & 1) != 0) return;
  CLightListDlg* dialog = lightListDialog();
  if (dialog == nullptr || dialog->list().m_hWnd == nullptr) return;
  ShowPickedLightsInList(dialog->list());
}

void CLightEdReactor::layoutSwitched(const wchar_t*) {
  postLightListReload();
}

void CLightEdReactor::xrefSubcommandBindItem(NyDbDatabase* database, int activity,
                                             const NyDbObjectId& blockId) {
  renameBoundLights(database, activity, blockId);
}

void CLightEdReactor::renameBoundLights(NyDbDatabase*, int activity, const NyDbObjectId& blockId) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  // The lookups below use the working database, not the one passed in, so nothing is renamed
  // without it.
  if (activity == 2 || blockId.isNull() || working == nullptr) return;
  std::wstring blockName;
  std::vector<NyDbObjectId> entities;
  {
    // The ids are gathered first and the block is closed at the end of this scope, before its
    // lights are opened for write.
    NyDbObjectPointer<NyDbBlockTableRecord> block(blockId, NyDb::kForRead);
    if (block.openStatus() != Korb::eOk) return;
    blockName = block->name();
    for (auto it = block->newIterator(); !it->done(); it->step()) {
      NyDbObjectId id;
      if (it->getEntityId(id) == Korb::eOk) entities.push_back(id);
    }
  }
  for (const NyDbObjectId& id : entities) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // Block entities that are not lights fail to open as one and are skipped here.
    if (light.openStatus() != Korb::eOk) continue;
    const std::wstring own = light->name();
    std::wstring candidate;
    NyDbObjectId existing;
    // For block Lamp and light Spot the first try is Lamp$1$Spot; if that is taken, Lamp$2$Spot
    // follows. A lookup status other than eOk counts as a free name and ends the loop.
    for (int number = 1;; ++number) {
      // The names are joined as they are; only the number is formatted.
      candidate = blockName + Korb::formatText(L"$%d$", number) + own;
      if (NyLightServiceManager::instance()->idAt(candidate.c_str(), working, existing) != Korb::eOk) break;
    }
    light.close();
    NyDbObjectPointer<NyDbLight> writable(id, NyDb::kForWrite);
    // Written before the next light is searched for, so two lights of the same name do not both
    // settle on one number while the service finds the first.
    if (writable.openStatus() == Korb::eOk) writable->setName(candidate.c_str());
  }
}

void CLightEdReactor::beginQuit() {
  releaseScratchDatabases();
}

void CLightEdReactor::releaseScratchDatabases() {
  DovraneCRX::destroyTempDb();
  // With no preview service there is no private database to release, and none is made for it.
  if (NySkyBgPreviewSrv* preview = NySkyBgPreviewSrv::existing()) preview->releasePrivateDatabase();
}

// Without a frame or a palette set nothing is reported either. Otherwise the reload is posted for
// hiding as well as for showing, and the state is set last.
void ShowLightListPalette(bool show) {
  if (nyedGetMainFrame() == nullptr || lightListPaletteSet == nullptr) return;
  showSet(lightListPaletteSet, show);
  postLightListReload();
  LightListSetState(show ? 1 : 0);
}

void ShowSunPropertiesPalette(bool show) {
  if (nyedGetMainFrame() == nullptr || sunPropertyPaletteSet == nullptr) return;
  showSet(sunPropertyPaletteSet, show);
  postSunPropertiesReload();
  SunPropertiesSetState(show);
}
