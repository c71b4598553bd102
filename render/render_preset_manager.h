#pragma once
// The render presets of one document: the six predefined presets in memory, the drawing's three
// entries of the named-object dictionary ("KORB_RENDER_GLARION_SETTINGS" with every preset,
// "KORB_RENDER_ACTIVE_GLARION_SETTINGS" with a copy of the preset in use, "KORB_RENDER_GLOBAL" with
// the render output settings) and every operation on them. Names are compared ignoring case.
//
// Statuses: 0 success, 3 a predefined preset cannot be removed (or a preset without a name),
// 22 no preset of that name, 23 the name is taken, 124 no database, 600 an invalid render-global
// id; any other status is the host's, handed on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/db/object_id_array.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/string_array.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/status.h"

class NyApDocument;
class NyDbDatabase;
class NyDbDictionary;
class NyDbRenderGlobal;

namespace Glarion {
class NyRenderPresetReactor;
}

inline constexpr const wchar_t* kPresetsDictionaryKey = L"KORB_RENDER_GLARION_SETTINGS";
inline constexpr const wchar_t* kActiveSettingsKey = L"KORB_RENDER_ACTIVE_GLARION_SETTINGS";
inline constexpr const wchar_t* kRenderGlobalKey = L"KORB_RENDER_GLOBAL";

class RenderPresetManager {
 public:
  explicit RenderPresetManager(NyApDocument* document);
  // Deletes the presets reactor (which leaves the render variables) and the predefined presets.
  ~RenderPresetManager();
  RenderPresetManager(const RenderPresetManager&) = delete;
  RenderPresetManager& operator=(const RenderPresetManager&) = delete;

  // Builds the predefined presets from the drawing's stored ones and the table (run once, first).
  void initPredefinedPresets();
  // Makes the presets reactor (enabled) on the four render variables and attaches it to the active
  // settings the drawing already has.
  void createPresetReactor();
  Glarion::NyRenderPresetReactor* presetsReactor() const { return presetsReactor_.get(); }
  NyApDocument* document() const { return document_; }
  const NyDbGlarionRenderSettings& defaultSettings() const { return defaultSettings_; }

  // Finds, creates or completes "KORB_RENDER_GLARION_SETTINGS".
  Korb::ErrorStatus getPresetsDictionary(NyDbObjectId& dictionaryId);
  static bool hasPredefinedPresets(const NyDbDictionary& presets);

  void listPredefinedPresets(NyStringArray& names) const;
  Korb::ErrorStatus listCustomPresets(NyStringArray& names);
  // Custom presets by name, then predefined ones by display index.
  Korb::ErrorStatus listPresetIds(NyDbObjectIdArray& ids);
  Korb::ErrorStatus findPresetId(const std::wstring& name, NyDbObjectId& id);
  Korb::ErrorStatus findPresetSettings(NyDbGlarionRenderSettings& settings, const std::wstring& name);
  bool isPredefinedPreset(const std::wstring& name) const;
  bool isKnownPresetName(const std::wstring& name);

  Korb::ErrorStatus addCustomPreset(const NyDbGlarionRenderSettings& settings, NyDbObjectId& id);
  Korb::ErrorStatus removeCustomPreset(const std::wstring& name);
  Korb::ErrorStatus updateCustomPreset(const NyDbGlarionRenderSettings& settings, NyDbObjectId& id);
  // Gives the preset of the old settings' name the new settings, a new name included.
  Korb::ErrorStatus replaceCustomPreset(const NyDbGlarionRenderSettings& oldSettings,
                                        const NyDbGlarionRenderSettings& newSettings, NyDbObjectId& id);

  // Finds or creates "KORB_RENDER_ACTIVE_GLARION_SETTINGS".
  Korb::ErrorStatus getActiveSettingsId(NyDbObjectId& id);
  Korb::ErrorStatus getActivePresetSettings(NyDbGlarionRenderSettings& settings);
  Korb::ErrorStatus getActivePresetName(std::wstring& name);
  Korb::ErrorStatus writeActivePreset(const NyDbGlarionRenderSettings& settings);
  Korb::ErrorStatus setActivePresetByName(const std::wstring& name);

  Korb::ErrorStatus getRenderGlobalSettings(NyDbRenderGlobal& global);
  Korb::ErrorStatus setRenderGlobalSettings(const NyDbRenderGlobal& global);

  // Takes the presets reactor off every object of the drawing it may be attached to.
  void detachPresetReactors();

 private:
  // Hears each entry of the presets dictionary with its preset opened for read (a null pointer
  // when the entry would not open as a preset); answers false to end the walk.
  using PresetVisitor =
      std::function<bool(const NyDbObjectId& id, const NyDbObjectPointer<NyDbGlarionRenderSettings>& preset)>;
  // Opens the presets dictionary and walks its entries in order; the dictionary's status, or 0.
  Korb::ErrorStatus forEachPreset(const PresetVisitor& visit);
  // The document's database, or the working database when the document has none.
  NyDbDatabase* database() const;
  NyDbDatabase* documentDatabase() const;
  Korb::ErrorStatus createPresetsDictionary(NyDbDatabase& database, NyDbObjectId& dictionaryId);
  Korb::ErrorStatus addPredefinedPresets(NyDbDictionary& presets) const;
  Korb::ErrorStatus createActiveSettings(NyDbDatabase& database, NyDbObjectId& id);
  void attachReactorToActiveSettings(const NyDbObjectId& id);
  void attachReactorToExistingActiveSettings();
  // Copies the settings into the preset of the id under the document lock.
  Korb::ErrorStatus writePreset(const NyDbObjectId& id, const NyDbGlarionRenderSettings& settings,
                                bool rekey = false);
  bool isActivePresetName(const std::wstring& name);

  std::vector<std::unique_ptr<NyDbGlarionRenderSettings>> predefinedPresets_;
  NyDbGlarionRenderSettings defaultSettings_;
  std::unique_ptr<Glarion::NyRenderPresetReactor> presetsReactor_;
  NyApDocument* document_;
  // The active settings this manager attached its reactor to, so it attaches once.
  NyDbObjectId reactorAttachedTo_;
};

// Looks the key up in the database's named-object dictionary: 0 with the id, or the host's status.
Korb::ErrorStatus findNamedObject(NyDbDatabase& database, const wchar_t* key, NyDbObjectId& id);
