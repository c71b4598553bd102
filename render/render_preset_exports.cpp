/*
 * Gives other modules plain functions over the preset manager of the current document's render
 * context. Functions that return a status run through withPresets, which finds the manager, checks
 * the pointer arguments and only then runs the operation, so no null argument reaches the manager.
 * The manager is looked up again on each call and kept nowhere, so a switch of document takes
 * effect at the next call. Results go into the caller's objects, and the manager's status is
 * passed on unchanged.
 */
#include "render/render_preset_exports.h"

#include <memory>

#include "hostapi/ed/document.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/status.h"
#include "lighting/background/render_viewport_reactor.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

namespace {

// The null document stands for the current one, and a missing context is made on the way, so even
// a plain listing can create it.
RenderPresetManager* currentPresetManager() {
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  return context != nullptr ? context->presetManager() : nullptr;
}

// Runs the operation on the current document's presets: 330 without them, 3 for a null argument.
template <typename Operation>
int withPresets(bool argumentsGiven, Operation operation) {
  RenderPresetManager* presets = currentPresetManager();
  if (presets == nullptr) {
    return Korb::eNoDocument;
  }
  if (!argumentsGiven) {
    return Korb::eInvalidInput;
  }
  return operation(*presets);
}

bool hasCurrentDocument() {
  return nyDocManagerPtr()->curDocument() != nullptr;
}

}  // namespace

DocRenderContext* initSysvarReactors() {
  Glarion::NyRenderService* service = getRenderService();
  // The viewport reactor belongs to the service and not to a document, so this test keeps a later
  // call from replacing the one already set.
  if (service->viewportReactor() == nullptr) {
    service->setViewportReactor(std::make_unique<Glarion::NyRenderViewportReactor>());
  }
  return getDocRenderContext(service, nullptr, true);
}

void getPredefinedPresetNames(NyStringArray* names) {
  RenderPresetManager* presets = currentPresetManager();
  if (presets != nullptr && names != nullptr) {
    presets->listPredefinedPresets(*names);
  }
}

int getCustomPresetNames(NyStringArray* names) {
  return withPresets(names != nullptr,
                     [&](RenderPresetManager& presets) { return presets.listCustomPresets(*names); });
}

// No status is returned: the id is reset before the lookup, so a null id is the caller's only sign
// that nothing was found.
void getRenderPresetObjectId(const wchar_t* name, NyDbObjectId* id) {
  if (id == nullptr) {
    return;
  }
  *id = NyDbObjectId();
  RenderPresetManager* presets = currentPresetManager();
  if (presets == nullptr) {
    return;
  }
  if (name == nullptr || *name == 0) {
    presets->getActiveSettingsId(*id);
  } else {
    presets->findPresetId(name, *id);
  }
}

int getRenderPresetObjectIds(NyDbObjectIdArray* ids) {
  return withPresets(ids != nullptr,
                     [&](RenderPresetManager& presets) { return presets.listPresetIds(*ids); });
}

int getRenderPresetsDictionary(NyDbObjectId* id) {
  return withPresets(id != nullptr,
                     [&](RenderPresetManager& presets) { return presets.getPresetsDictionary(*id); });
}

int getRenderGlobal(NyDbRenderGlobal* global) {
  return withPresets(global != nullptr,
                     [&](RenderPresetManager& presets) { return presets.getRenderGlobalSettings(*global); });
}

int setRenderGlobal(const NyDbRenderGlobal* global) {
  // Tested before withPresets so that, with no document open, the call ends before a render
  // context is asked for.
  if (!hasCurrentDocument()) {
    return Korb::eNoDocument;
  }
  return withPresets(global != nullptr,
                     [&](RenderPresetManager& presets) { return presets.setRenderGlobalSettings(*global); });
}

int getPredefinedSettings(const wchar_t* name, NyDbGlarionRenderSettings* settings, bool skipDocumentCheck) {
  // Without the flag a missing document gives 3; with it the question is left to withPresets,
  // which answers 330 when there is no context.
  if (!skipDocumentCheck && !hasCurrentDocument()) {
    return Korb::eInvalidInput;
  }
  return withPresets(name != nullptr && settings != nullptr, [&](RenderPresetManager& presets) {
    return presets.findPresetSettings(*settings, name);
  });
}

// The search covers the whole presets dictionary, so the name of a stored predefined preset is
// found here too.
int getCustomSettings(const wchar_t* name, NyDbGlarionRenderSettings* settings) {
  return withPresets(name != nullptr && settings != nullptr, [&](RenderPresetManager& presets) {
    return presets.findPresetSettings(*settings, name);
  });
}

int getActivePreset(NyDbGlarionRenderSettings* settings) {
  return withPresets(settings != nullptr, [&](RenderPresetManager& presets) {
    return presets.getActivePresetSettings(*settings);
  });
}

int setActivePreset(const wchar_t* name) {
  return withPresets(name != nullptr,
                     [&](RenderPresetManager& presets) { return presets.setActivePresetByName(name); });
}

int addCustomSettings(const NyDbGlarionRenderSettings* settings) {
  return withPresets(settings != nullptr, [&](RenderPresetManager& presets) {
    // The manager reports the new preset's id, which this interface does not hand on; callers can
    // get it by name from getRenderPresetObjectId.
    NyDbObjectId id;
    return presets.addCustomPreset(*settings, id);
  });
}

int removeCustomSettings(const wchar_t* name) {
  return withPresets(name != nullptr,
                     [&](RenderPresetManager& presets) { return presets.removeCustomPreset(name); });
}

int updateCustomSettings(const NyDbGlarionRenderSettings* oldSettings,
                         const NyDbGlarionRenderSettings* newSettings) {
  return withPresets(oldSettings != nullptr && newSettings != nullptr, [&](RenderPresetManager& presets) {
    NyDbObjectId id;
    return presets.replaceCustomPreset(*oldSettings, *newSettings, id);
  });
}
