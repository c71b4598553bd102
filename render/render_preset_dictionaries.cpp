// The drawing's presets dictionary and active settings: found, created or completed.
#include <memory>

#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/win/text.h"
#include "render/database_globals_keep.h"
#include "render/preset_dictionary_entry.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_reactor.h"
#include "render/undo_recording_pause.h"

namespace {

// Compares the names inside the presets, not the keys, since a preset may be stored under a GUID
// key. Case is ignored, and an entry that cannot be opened counts as not there.
bool holdsPresetNamed(const NyDbDictionary& presets, const std::wstring& name) {
  for (auto entry = presets.newIterator(); !entry->done(); entry->next()) {
    NyDbObjectPointer<NyDbGlarionRenderSettings> preset(entry->objectId(), NyDb::kForRead);
    if (preset && Korb::equalsNoCase(preset->name(), name)) {
      return true;
    }
  }
  return false;
}

// Adds a new object under the key of the named-object dictionary; the object is then resident and
// open for write, held by `added`.
template <typename T>
Korb::ErrorStatus addNamedObject(NyDbDatabase& database, const wchar_t* key, NyDbObjectId& id,
                                 NyDbObjectPointer<T>& added) {
  // Opened for write because setAt changes the dictionary; when it cannot be opened, nothing has
  // been made yet.
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
  if (!named) {
    return named.openStatus();
  }
  auto made = std::make_unique<T>();
  // Until setAt succeeds the unique_ptr owns the object and deletes it on an early return.
  // Afterwards the database owns it, so it is released into the pointer that keeps it open.
  if (const Korb::ErrorStatus es = named->setAt(key, made.get(), id); es != Korb::eOk) {
    return es;
  }
  added = NyDbObjectPointer<T>(made.release());
  return Korb::eOk;
}

}  // namespace

// The status is passed on unchanged, because the callers create the object only on eKeyNotFound;
// another error must not look like a missing entry, or they would try to add a second one.
Korb::ErrorStatus findNamedObject(NyDbDatabase& database, const wchar_t* key, NyDbObjectId& id) {
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForRead);
  if (!named) {
    return named.openStatus();
  }
  return named->getAt(key, id);
}

// The Low preset stands for the whole set: a dictionary that holds it is taken as complete and the
// other names are not looked for.
bool RenderPresetManager::hasPredefinedPresets(const NyDbDictionary& presets) {
  return holdsPresetNamed(presets, DovraneCRX::getReservedString(DovraneCRX::kPresetLow, true));
}

Korb::ErrorStatus RenderPresetManager::getPresetsDictionary(NyDbObjectId& dictionaryId) {
  NyDbDatabase* db = database();
  if (db == nullptr) {
    return Korb::eNoDatabase;
  }
  const Korb::ErrorStatus lookup = findNamedObject(*db, kPresetsDictionaryKey, dictionaryId);
  if (lookup == Korb::eOk) {
    // This pointer ends with the block, so the dictionary is no longer open for read when
    // createPresetsDictionary opens it for write.
    NyDbObjectPointer<NyDbDictionary> presets(dictionaryId, NyDb::kForRead);
    // A dictionary that exists but cannot be read is still answered with eOk and its id; the
    // caller's own open then reports the trouble.
    if (!presets || hasPredefinedPresets(*presets.object())) {
      return Korb::eOk;
    }
  } else if (lookup != Korb::eKeyNotFound) {
    return lookup;
  } else {
    // createPresetsDictionary tells by the null id that it has to make the dictionary, so nothing
    // left by the failed lookup may stay in it.
    dictionaryId = NyDbObjectId();
  }
  return createPresetsDictionary(*db, dictionaryId);
}

// Makes the dictionary when it is absent (the id is null then) and adds the predefined presets.
Korb::ErrorStatus RenderPresetManager::createPresetsDictionary(NyDbDatabase& database,
                                                               NyDbObjectId& dictionaryId) {
  // Locals end in reverse order: the dictionary pointer declared below closes first, then the lock
  // goes, then the kept globals, and the undo pause last, so it spans the whole change.
  UndoRecordingPause undo(database);
  DatabaseGlobalsKeep globals;
  NyAxDocLock lock(&database);
  if (lock.lockStatus() != Korb::eOk) {
    return lock.lockStatus();
  }
  NyDbObjectPointer<NyDbDictionary> presets;
  if (dictionaryId.isNull()) {
    if (const Korb::ErrorStatus es = addNamedObject(database, kPresetsDictionaryKey, dictionaryId, presets);
        es != Korb::eOk) {
      return es;
    }
  } else if (presets.open(dictionaryId, NyDb::kForWrite) != Korb::eOk) {
    return presets.openStatus();
  }
  return addPredefinedPresets(*presets.object());
}

// A predefined preset the dictionary holds already keeps its place and its number; the others are
// added in the table's order under their names (or a GUID key), numbered from 0 in the order they
// are added.
Korb::ErrorStatus RenderPresetManager::addPredefinedPresets(NyDbDictionary& presets) const {
  Korb::ErrorStatus last = Korb::eOk;
  // Counts the presets added, not the places in the table: with the first of three already held,
  // the second gets 0 and the third 1. A failed add leaves its number to the next.
  int displayIndex = 0;
  for (const auto& predefined : predefinedPresets_) {
    if (holdsPresetNamed(presets, predefined->name())) {
      continue;
    }
    auto copy = std::make_unique<NyDbGlarionRenderSettings>();
    copy->copyFrom(predefined.get());
    copy->setDisplayIndex(displayIndex);
    NyDbObjectId id;
    last = addPresetEntry(presets, predefined->name(), copy.get(), id);
    if (last == Korb::eOk) {
      // The dictionary has the object now, so it is closed, not deleted. After a failed add the
      // unique_ptr deletes the copy and the loop goes on with the next preset.
      copy.release()->close();
      ++displayIndex;
    }
  }
  return last;
}

// More than a lookup: it creates the active settings when they are missing and attaches the
// reactor when they exist, so even callers that only read may change the drawing.
Korb::ErrorStatus RenderPresetManager::getActiveSettingsId(NyDbObjectId& id) {
  NyDbDatabase* db = database();
  if (db == nullptr) {
    return Korb::eNoDatabase;
  }
  const Korb::ErrorStatus lookup = findNamedObject(*db, kActiveSettingsKey, id);
  if (lookup == Korb::eOk) {
    attachReactorToActiveSettings(id);
    return Korb::eOk;
  }
  if (lookup != Korb::eKeyNotFound) {
    return lookup;
  }
  return createActiveSettings(*db, id);
}

Korb::ErrorStatus RenderPresetManager::createActiveSettings(NyDbDatabase& database, NyDbObjectId& id) {
  UndoRecordingPause undo(database);
  DatabaseGlobalsKeep globals;
  NyAxDocLock lock(&database);
  if (lock.lockStatus() != Korb::eOk) {
    return lock.lockStatus();
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> active;
  if (const Korb::ErrorStatus es = addNamedObject(database, kActiveSettingsKey, id, active);
      es != Korb::eOk) {
    return es;
  }
  // New active settings start as a copy of the default ones, filled while still open for write
  // from addNamedObject.
  active->copyFrom(&defaultSettings_);
  if (presetsReactor_ != nullptr) {
    active->addReactor(presetsReactor_.get());
    // Noted so that the next getActiveSettingsId does not attach the reactor to the same object
    // again.
    reactorAttachedTo_ = id;
  }
  return Korb::eOk;
}

// Active settings that were there before this manager (every reopened drawing) get the reactor
// as well, so the render variables follow them; once per manager and object.
void RenderPresetManager::attachReactorToActiveSettings(const NyDbObjectId& id) {
  if (presetsReactor_ == nullptr || id == reactorAttachedTo_) {
    return;
  }
  NyDbObjectPointer<NyDbGlarionRenderSettings> active(id, NyDb::kForRead);
  // When the open fails, reactorAttachedTo_ stays as it was, so the next call tries again.
  if (active) {
    active->addReactor(presetsReactor_.get());
    reactorAttachedTo_ = id;
  }
}

// Unlike getActiveSettingsId it creates nothing: a drawing without active settings stays without
// them.
void RenderPresetManager::attachReactorToExistingActiveSettings() {
  NyDbObjectId id;
  if (NyDbDatabase* db = database();
      db != nullptr && findNamedObject(*db, kActiveSettingsKey, id) == Korb::eOk) {
    attachReactorToActiveSettings(id);
  }
}

// The objects were given a plain pointer to the reactor, so this has to run while the reactor
// still exists. The render global, the presets dictionary with its entries and the active settings
// are looked up separately; one that is missing does not keep the others from being detached.
void RenderPresetManager::detachPresetReactors() {
  NyDbDatabase* db = documentDatabase();
  if (db == nullptr || presetsReactor_ == nullptr) {
    return;
  }
  auto detach = [&](const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    if (object) {
      object->removeReactor(presetsReactor_.get());
    }
  };
  NyDbObjectId id;
  if (findNamedObject(*db, kRenderGlobalKey, id) == Korb::eOk) {
    detach(id);
  }
  if (findNamedObject(*db, kPresetsDictionaryKey, id) == Korb::eOk) {
    detach(id);
    NyDbObjectPointer<NyDbDictionary> presets(id, NyDb::kForRead);
    // The iterator is null when the dictionary could not be opened, so the loop tests it before
    // asking whether it is done.
    for (auto entry = presets ? presets->newIterator() : nullptr; entry && !entry->done(); entry->next()) {
      detach(entry->objectId());
    }
  }
  if (findNamedObject(*db, kActiveSettingsKey, id) == Korb::eOk) {
    detach(id);
  }
  // Forgotten as well, or a later attach to the same active settings would be taken as already
  // done.
  reactorAttachedTo_ = NyDbObjectId();
}
