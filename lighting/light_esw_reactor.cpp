/*
 * Connects the light list's palette framework with the light service. After init, lightModified
 * marks the list dirty for changes in the current drawing, getObjectIds supplies the lights to
 * list, and refreshPalette reloads the list or reopens it.
 */
#include "lighting/light_esw_reactor.h"

#include "core/host_helpers.h"
#include "hostapi/db/object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/status.h"
#include "lighting/light_list_palette.h"

LightEswReactor::~LightEswReactor() {
  // The reactor is registered only when init succeeded, so removal is tested for first.
  if (NyLightServiceManager::instance()->hasReactor(this)) {
    NyLightServiceManager::instance()->removeReactor(this);
  }
}

int LightEswReactor::init() {
  const int status = NyESWObjectReactor::init();
  if (status != Korb::eOk) {
    return status;
  }
  NyLightServiceManager::instance()->addReactor(this);
  return Korb::eOk;
}

void LightEswReactor::lightModified(const NyDbObject* light) {
  NyApDocument* doc = curDoc();
  // Changes in other databases, or while the reactor is disabled, do not make the list dirty.
  if (light != nullptr && doc != nullptr && doc->database() != nullptr &&
      light->database() == doc->database() && isEnabled()) {
    setDirty(true);
  }
}

int LightEswReactor::getObjectIds(std::vector<NyDbObjectId>& ids, NyDbDatabase* database) {
  ids.clear();
  if (database == nullptr) {
    return Korb::eNoDatabase;
  }
  return NyLightServiceManager::instance()->getLightIds(database, ids);
}

void LightEswReactor::refreshPalette() {
  const bool hidden = lightListPaletteSet == nullptr || !lightListPaletteSet->IsVisible();
  // The palette should be showing but is missing or hidden: the command is queued to open it, and
  // the reload is left out because LightListCommand posts its own.
  if (getIntSysVar(L"LIGHTLISTSTATE") == 1 && hidden) {
    if (HWND commandLine = nyedGetCommandLineWindow()) ::PostMessageW(commandLine, WM_SETFOCUS, 0, 0);
    nyDocManagerPtr()->sendStringToExecute(curDoc(), L"_.LIGHTLIST\n", true, false, true);
    return;
  }
  postLightListReload();
}
