// Changes of the drawing's presets and of its active settings, each under the document lock.
#include <memory>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/win/text.h"
#include "render/preset_dictionary_entry.h"
#include "render/render_preset_manager.h"

Korb::ErrorStatus RenderPresetManager::addCustomPreset(const NyDbGlarionRenderSettings& settings,
                                                       NyDbObjectId& id) {
  // Null from the start and set only at the end, so after a refusal or a failure the caller holds
  // no id.
  id = NyDbObjectId();
  // A preset without a name could be chosen by nobody: refused rather than stored.
  if (settings.name().empty()) {
    return Korb::eInvalidInput;
  }
  if (isKnownPresetName(settings.name())) {
    return Korb::eDuplicateKey;
  }
  // Held from the dictionary lookup to the add. getPresetsDictionary may take a lock of its own
  // inside this one, when it has to create or complete the dictionary.
  NyAxDocLock lock(database());
  if (lock.lockStatus() != Korb::eOk) {
    return lock.lockStatus();
  }
  NyDbObjectId dictionaryId;
  if (const Korb::ErrorStatus es = getPresetsDictionary(dictionaryId); es != Korb::eOk) {
    return es;
  }
  NyDbObjectPointer<NyDbDictionary> presets(dictionaryId, NyDb::kForWrite);
  if (!presets) {
    return presets.openStatus();
  }
  // Owned here until addPresetEntry succeeds, so each early return deletes the copy; after that
  // the dictionary has it and it is only closed.
  auto preset = std::make_unique<NyDbGlarionRenderSettings>();
  if (const Korb::ErrorStatus es = preset->copyFrom(&settings); es != Korb::eOk) {
    return es;
  }
  // Set after copyFrom, so a number brought along from the source settings does not stay: each
  // preset added here gets 0.
  preset->setDisplayIndex(0);
  NyDbObjectId added;
  if (const Korb::ErrorStatus es = addPresetEntry(*presets.object(), settings.name(), preset.get(), added);
      es != Korb::eOk) {
    return es;
  }
  preset.release()->close();
  id = added;
  return Korb::eOk;
}

// Predefined presets are refused. The rest is found by name, taken out of its dictionary and
// erased, and the active settings fall back to the default preset if they carried that name.
Korb::ErrorStatus RenderPresetManager::removeCustomPreset(const std::wstring& name) {
  if (isPredefinedPreset(name)) {
    return Korb::eInvalidInput;
  }
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = findPresetId(name, id); es != Korb::eOk) {
    return es;
  }
  // The active settings are an object of their own, so removing the preset leaves its name in
  // them; the answer decides whether they must be reset.
  const bool wasActive = isActivePresetName(name);
  {
    // The lock and both pointers end with this block, before setActivePresetByName looks up
    // presets and takes its own lock.
    NyAxDocLock lock(database());
    if (lock.lockStatus() != Korb::eOk) {
      return lock.lockStatus();
    }
    NyDbObjectPointer<NyDbGlarionRenderSettings> preset(id, NyDb::kForWrite);
    if (!preset) {
      return preset.openStatus();
    }
    // The owner is asked of the preset itself, and the entry is removed by id, so the key it is
    // stored under need not be known.
    NyDbObjectPointer<NyDbDictionary> presets(preset->ownerId(), NyDb::kForWrite);
    if (!presets) {
      return presets.openStatus();
    }
    if (const Korb::ErrorStatus es = presets->remove(id); es != Korb::eOk) {
      return es;
    }
    // Out of the dictionary the object would stay in the drawing without owner for ever.
    preset->erase();
  }
  // By now the preset is gone: an error returned here concerns only the switch to the default
  // settings.
  return wasActive ? setActivePresetByName(defaultSettings_.name()) : Korb::eOk;
}

// Overwrites the preset in place, so its id stays valid for those who hold it. The settings go in
// before the key is changed, so an error from the key step comes with the new settings already
// written.
Korb::ErrorStatus RenderPresetManager::writePreset(const NyDbObjectId& id,
                                                   const NyDbGlarionRenderSettings& settings, bool rekey) {
  NyAxDocLock lock(database());
  if (lock.lockStatus() != Korb::eOk) {
    return lock.lockStatus();
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> preset(id, NyDb::kForWrite);
  if (!preset) {
    return preset.openStatus();
  }
  if (const Korb::ErrorStatus es = preset->copyFrom(&settings); es != Korb::eOk) {
    return es;
  }
  if (!rekey) {
    return Korb::eOk;
  }
  NyDbObjectPointer<NyDbDictionary> presets(preset->ownerId(), NyDb::kForWrite);
  if (!presets) {
    return presets.openStatus();
  }
  return rekeyPresetEntry(*presets.object(), id, settings.name());
}

// Active settings that cannot be read count as another preset, so callers then leave them alone.
// The question can itself create them, through getActiveSettingsId.
bool RenderPresetManager::isActivePresetName(const std::wstring& name) {
  std::wstring active;
  return getActivePresetName(active) == Korb::eOk && Korb::equalsNoCase(active, name);
}

Korb::ErrorStatus RenderPresetManager::updateCustomPreset(const NyDbGlarionRenderSettings& settings,
                                                          NyDbObjectId& id) {
  if (!isKnownPresetName(settings.name())) {
    return Korb::eKeyNotFound;
  }
  if (const Korb::ErrorStatus es = findPresetId(settings.name(), id); es != Korb::eOk) {
    return es;
  }
  if (const Korb::ErrorStatus es = writePreset(id, settings); es != Korb::eOk) {
    return es;
  }
  // The active settings hold a copy of the preset, so a change of the preset has to be written to
  // them too, or renders would go on with the old values.
  return isActivePresetName(settings.name()) ? writeActivePreset(settings) : Korb::eOk;
}

// A renamed preset takes its new name as key as well: left under the old key, it would be
// replaced by the next preset added under the old name.
Korb::ErrorStatus RenderPresetManager::replaceCustomPreset(const NyDbGlarionRenderSettings& oldSettings,
                                                           const NyDbGlarionRenderSettings& newSettings,
                                                           NyDbObjectId& id) {
  if (!isKnownPresetName(oldSettings.name())) {
    return Korb::eKeyNotFound;
  }
  if (const Korb::ErrorStatus es = findPresetId(oldSettings.name(), id); es != Korb::eOk) {
    return es;
  }
  // A change of case alone, such as "Draft" to "draft", is no renaming: the settings are written
  // and the key stays.
  const bool renamed = !Korb::equalsNoCase(oldSettings.name(), newSettings.name());
  if (const Korb::ErrorStatus es = writePreset(id, newSettings, renamed); es != Korb::eOk) {
    return es;
  }
  // Asked with the old name, because the active settings still carry it: after "Draft" becomes
  // "Final" they say "Draft" until writeActivePreset runs.
  return isActivePresetName(oldSettings.name()) ? writeActivePreset(newSettings) : Korb::eOk;
}

Korb::ErrorStatus RenderPresetManager::getActivePresetSettings(NyDbGlarionRenderSettings& settings) {
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = getActiveSettingsId(id); es != Korb::eOk) {
    return es;
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> active(id, NyDb::kForRead);
  if (!active) {
    return active.openStatus();
  }
  // Copied while the object is open, so the caller's settings outlive the pointer; the status is
  // that of the copy.
  return settings.copyFrom(active.object());
}

// The name is written only on success; on an error the caller's string is unchanged.
Korb::ErrorStatus RenderPresetManager::getActivePresetName(std::wstring& name) {
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = getActiveSettingsId(id); es != Korb::eOk) {
    return es;
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> active(id, NyDb::kForRead);
  if (!active) {
    return active.openStatus();
  }
  name = active->name();
  return Korb::eOk;
}

Korb::ErrorStatus RenderPresetManager::writeActivePreset(const NyDbGlarionRenderSettings& settings) {
  NyDbObjectId id;
  // Comes before the lock because it takes its own when it must create the object. It also sees to
  // the reactor, so one that is in use is normally attached before the write below.
  if (const Korb::ErrorStatus es = getActiveSettingsId(id); es != Korb::eOk) {
    return es;
  }
  NyAxDocLock lock(database());
  if (lock.lockStatus() != Korb::eOk) {
    return lock.lockStatus();
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> active(id, NyDb::kForWrite);
  if (!active) {
    return active.openStatus();
  }
  return active->copyFrom(&settings);
}

// The preset is first read into a local copy, so an unknown name returns its error before the
// active settings are touched, and no preset is open while they are written.
Korb::ErrorStatus RenderPresetManager::setActivePresetByName(const std::wstring& name) {
  NyDbGlarionRenderSettings found;
  if (const Korb::ErrorStatus es = findPresetSettings(found, name); es != Korb::eOk) {
    return es;
  }
  return writeActivePreset(found);
}
