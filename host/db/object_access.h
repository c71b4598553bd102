#pragma once
// What the database's own classes do to objects beyond the open rules: find an object by its id,
// add a new one, set an owner, erase what an object owns, collect the ids an object names.
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object_id.h"
#include "hostapi/status.h"

class NyDbDatabase;
class NyDbDictionary;
class NyDbObject;

struct NyDbObjectAccess {
  // The object of a valid id, erased or not; null otherwise.
  static NyDbObject* find(const NyDbObjectId& id);
  // The object when it is valid and not erased.
  static NyDbObject* findLive(const NyDbObjectId& id);
  static Korb::ErrorStatus open(NyDbObject* object, NyDb::OpenMode mode);
  // Adds a new object under the owner; it is open for write afterwards.
  static NyDbObjectId add(NyDbDatabase* database, NyDbObject* object, const NyDbObjectId& owner);
  static void setOwner(NyDbObject* object, const NyDbObjectId& owner);
  // Erases or unerases the object and what it owns, whatever its open state; the reactors of an
  // object that is not open for write are told at once.
  static void setErased(NyDbObject* object, bool erasing);
  // An entity whose layer is locked (the layer's own flag, read without opening it: the layer may
  // be open for write itself).
  static bool isOnLockedLayer(const NyDbObject& object);
  // The ids the object writes, with how it names them.
  static std::vector<NyDbDwgFiler::Reference> references(const NyDbObject* object);
  static std::vector<NyDbObjectId> ownedIds(const NyDbObject* object);
  // Enters the entry of the id under a new key of its dictionary.
  static Korb::ErrorStatus renameEntry(NyDbDictionary* dictionary, const NyDbObjectId& id,
                                       const wchar_t* newKey);
};
