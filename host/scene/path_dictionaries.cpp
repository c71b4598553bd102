/*
 * Opens the motion path or named path dictionary of a database, adding it to the named objects
 * dictionary when it is absent and `create` is set. Both public functions differ only in the key
 * they hand to getPathDictionary.
 */
#include "hostapi/scene/path_dictionaries.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"

namespace {

Korb::ErrorStatus findEntry(NyDbDatabase* database, const wchar_t* key, NyDbObjectId& id) {
  NyDbObjectPointer<NyDbDictionary> named(database->namedObjectsDictionaryId(), NyDb::kForRead);
  if (!named) return named.openStatus();
  // The status is dropped on purpose of the result: a missing key is no error here, and the caller
  // sees it by the id that stayed null.
  named->getAt(key, id);
  return Korb::eOk;
}

Korb::ErrorStatus addDictionary(NyDbDatabase* database, const wchar_t* key, NyDbObjectId& id) {
  NyDbObjectPointer<NyDbDictionary> named(database->namedObjectsDictionaryId(), NyDb::kForWrite);
  if (!named) return named.openStatus();
  // The new dictionary is released when this function returns, before getPathDictionary opens it
  // again in the caller's mode.
  NyDbObjectPointer<NyDbDictionary> made;
  made.create();
  return named->setAt(key, made.object(), id);
}

Korb::ErrorStatus getPathDictionary(NyDbDatabase* database, const wchar_t* key, NyDbDictionary*& dictionary,
                                    NyDb::OpenMode mode, bool create) {
  dictionary = nullptr;
  if (database == nullptr) return Korb::eNoDatabase;
  NyDbObjectId id;
  if (const Korb::ErrorStatus es = findEntry(database, key, id); es != Korb::eOk) return es;
  if (id.isNull()) {
    // Absent and not to be created still counts as eOk, so callers must test the dictionary
    // pointer as well as the status.
    if (!create) return Korb::eOk;
    if (const Korb::ErrorStatus es = addDictionary(database, key, id); es != Korb::eOk) return es;
  }
  return nydbOpenObject(dictionary, id, mode);
}

}  // namespace

Korb::ErrorStatus nydbGetMotionPathDictionary(NyDbDatabase* database, NyDbDictionary*& dictionary,
                                              NyDb::OpenMode mode, bool create) {
  return getPathDictionary(database, NYDB_MOTION_PATH_DICTIONARY, dictionary, mode, create);
}

Korb::ErrorStatus nydbGetNamedPathDictionary(NyDbDatabase* database, NyDbDictionary*& dictionary,
                                             NyDb::OpenMode mode, bool create) {
  return getPathDictionary(database, NYDB_NAMED_PATH_DICTIONARY, dictionary, mode, create);
}
