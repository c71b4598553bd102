#include "materials/mapper/selection_walk.h"

#include "hostapi/db/entity.h"
#include "hostapi/db/full_subent_path.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"

Korb::ErrorStatus walkSelection(const ads_name set, NyDb::OpenMode mode, const SelectionItemVisitor& visit) {
  int length = 0;
  if (nyedSSLength(set, &length) != RTNORM) return Korb::eSelectionSetFailed;
  for (int index = 0; index < length; ++index) {
    ads_name name{};
    NyDbObjectId id;
    if (nyedSSName(set, index, name) != RTNORM || nydbGetObjectId(id, name) != 0)
      return Korb::eSelectionSetFailed;
    NyDbObjectPointer<NyDbEntity> entity(id, mode);
    if (entity.openStatus() != Korb::eOk) return entity.openStatus();
    int subents = 0;
    if (nyedSSSubentLength(set, index, &subents) != RTNORM) return Korb::eSelectionSetFailed;
    std::vector<NyDbSubentId> faces;
    for (int i = 0; i < subents; ++i) {
      NyDbFullSubentPath path;
      if (nyedSSSubentName(set, index, i, path) != RTNORM) return Korb::eSelectionSetFailed;
      faces.push_back(path.subentId());
    }
    if (const Korb::ErrorStatus es = visit(entity.object(), faces); es != Korb::eOk) return es;
  }
  return Korb::eOk;
}
