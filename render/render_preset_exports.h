#pragma once
// The render-preset interface for the host's other modules: plain exported functions on the render
// context of the host's current document (made when missing).
//
// Statuses: 0 success, 3 a null argument (or a predefined preset that cannot be removed, or no
// current document for getPredefinedSettings without its flag), 22 no preset of that name, 23 the
// name is taken, 124 no database, 330 no render context (no current document), 600 an invalid
// render-global id; the host's statuses are handed on. A null argument is tested after the context.
#include "hostapi/db/object_id.h"
#include "hostapi/db/object_id_array.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/string_array.h"

class DocRenderContext;
class NyDbGlarionRenderSettings;
class NyDbRenderGlobal;

// Makes the render viewport reactor once, then answers the current document's render context
// (null when there is none).
KORB_EXPORT DocRenderContext* initSysvarReactors();
// The six predefined preset names in their order; the list is left as it was without a context.
KORB_EXPORT void getPredefinedPresetNames(NyStringArray* names);
KORB_EXPORT int getCustomPresetNames(NyStringArray* names);
// A null or empty name gives the active settings' id (made when missing), another name the id of
// the preset that carries it; the id is null when there is none.
KORB_EXPORT void getRenderPresetObjectId(const wchar_t* name, NyDbObjectId* id);
// Custom presets by name, then predefined ones by display index.
KORB_EXPORT int getRenderPresetObjectIds(NyDbObjectIdArray* ids);
KORB_EXPORT int getRenderPresetsDictionary(NyDbObjectId* id);
KORB_EXPORT int getRenderGlobal(NyDbRenderGlobal* global);
KORB_EXPORT int setRenderGlobal(const NyDbRenderGlobal* global);
KORB_EXPORT int getPredefinedSettings(const wchar_t* name, NyDbGlarionRenderSettings* settings,
                                      bool skipDocumentCheck);
KORB_EXPORT int getCustomSettings(const wchar_t* name, NyDbGlarionRenderSettings* settings);
KORB_EXPORT int getActivePreset(NyDbGlarionRenderSettings* settings);
KORB_EXPORT int setActivePreset(const wchar_t* name);
KORB_EXPORT int addCustomSettings(const NyDbGlarionRenderSettings* settings);
KORB_EXPORT int removeCustomSettings(const wchar_t* name);
// Gives the preset named by the old settings the new settings, a new name included.
KORB_EXPORT int updateCustomSettings(const NyDbGlarionRenderSettings* oldSettings,
                                     const NyDbGlarionRenderSettings* newSettings);
