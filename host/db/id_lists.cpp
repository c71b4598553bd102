/*
 * Writes lists of owned ids to the drawing file and reads them back, skipping erased objects on
 * the way out and null ids on the way in.
 */
#include "host/db/id_lists.h"

#include "host/db/object_access.h"

namespace Korb::Db {

NyDbJson ownedIdList(const std::vector<NyDbObjectId>& ids, NyDbDwgFiler& filer) {
  NyDbJson list = NyDbJson::array();
  for (const NyDbObjectId& id : ids) {
    if (NyDbObjectAccess::findLive(id) != nullptr || filer.filerType() == NyDb::kIdFiler) {
      list.push_back(filer.idValue(id, NyDb::kOwnershipRef));
    }
  }
  return list;
}

Korb::ErrorStatus readIdList(NyDbDwgFiler& filer, const char* key, std::vector<NyDbObjectId>& ids) {
  NyDbJson list;
  filer.readJson(key, list);
  // A null list leaves the caller's ids as they were.
  if (list.is_null()) {
    return Korb::eOk;
  }
  if (!list.is_array()) {
    return filer.fail(key, L"a list of ids was expected");
  }
  // Collected apart, so that one bad id leaves the caller's list whole.
  std::vector<NyDbObjectId> read;
  for (const NyDbJson& value : list) {
    NyDbObjectId id;
    if (const Korb::ErrorStatus es = filer.idFromValue(value, id, key); es != Korb::eOk) {
      return es;
    }
    if (!id.isNull()) {
      read.push_back(id);
    }
  }
  ids = std::move(read);
  return Korb::eOk;
}

}  // namespace Korb::Db
