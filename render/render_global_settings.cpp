// The drawing's render output settings ("KORB_RENDER_GLOBAL"), kept in the document's own database.
#include <memory>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/scene/render_global.h"
#include "render/render_preset_manager.h"
#include "render/undo_recording_pause.h"

namespace {

// Enters a new render global with the value under its key.
Korb::ErrorStatus addRenderGlobal(NyDbDatabase& database, const NyDbRenderGlobal& value) {
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
  if (!named) {
    return named.openStatus();
  }
  auto global = std::make_unique<NyDbRenderGlobal>();
  if (const Korb::ErrorStatus es = global->copyFrom(&value); es != Korb::eOk) {
    return es;
  }
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = named->setAt(kRenderGlobalKey, global.get(), id); es != Korb::eOk) {
    return es;
  }
  global.release()->close();
  return Korb::eOk;
}

}  // namespace

// A drawing without output settings gets them with the defaults the first time they are read, as
// it gets its presets, so that every reader finds the same object.
Korb::ErrorStatus RenderPresetManager::getRenderGlobalSettings(NyDbRenderGlobal& global) {
  NyDbDatabase* db = documentDatabase();
  if (db == nullptr) {
    return Korb::eNoDatabase;
  }
  NyDbObjectId id;
  const Korb::ErrorStatus lookup = findNamedObject(*db, kRenderGlobalKey, id);
  if (lookup == Korb::eKeyNotFound) {
    UndoRecordingPause undo(*db);
    NyAxDocLock lock(db);
    if (lock.lockStatus() != Korb::eOk) {
      return lock.lockStatus();
    }
    const NyDbRenderGlobal defaults;
    if (const Korb::ErrorStatus es = addRenderGlobal(*db, defaults); es != Korb::eOk) {
      return es;
    }
    return global.copyFrom(&defaults);
  }
  if (lookup != Korb::eOk) {
    return lookup;
  }
  NyDbObjectPointer<NyDbRenderGlobal> stored(id, NyDb::kForRead);
  if (!stored) {
    return stored.openStatus();
  }
  return global.copyFrom(stored.object());
}

Korb::ErrorStatus RenderPresetManager::setRenderGlobalSettings(const NyDbRenderGlobal& global) {
  NyDbDatabase* db = documentDatabase();
  if (db == nullptr) {
    return Korb::eNoDatabase;
  }
  NyAxDocLock lock(db);
  if (lock.lockStatus() != Korb::eOk) {
    return lock.lockStatus();
  }
  NyDbObjectId id;
  const Korb::ErrorStatus lookup = findNamedObject(*db, kRenderGlobalKey, id);
  if (lookup == Korb::eKeyNotFound) {
    return addRenderGlobal(*db, global);
  }
  if (lookup != Korb::eOk) {
    return lookup;
  }
  NyDbObjectPointer<NyDbRenderGlobal> stored(id, NyDb::kForWrite);
  if (!stored) {
    return stored.openStatus();
  }
  return stored->copyFrom(&global);
}
