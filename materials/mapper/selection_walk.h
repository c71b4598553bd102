#pragma once
// One walk over a selection set's items: each entity opened, with the faces picked on it; or over
// the items read from a set once, for walks that run again and again over the same set.
#include <functional>
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/object_id.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/status.h"

class NyDbEntity;

// Called with the opened entity and its selected faces (none: the whole object); a status other than
// eOk stops the walk and is answered. A failed open stops it with the open's status, a set whose
// items cannot be read with eSelectionSetFailed.
using SelectionItemVisitor = std::function<Korb::ErrorStatus(NyDbEntity*, const std::vector<NyDbSubentId>&)>;
Korb::ErrorStatus walkSelection(const ads_name set, NyDb::OpenMode mode, const SelectionItemVisitor& visit);

// An entity of a set and the faces picked on it (none: the whole object).
struct SelectionItem {
  NyDbObjectId id;
  std::vector<NyDbSubentId> faces;
};
// eSelectionSetFailed (and no items) when the set's items cannot be read.
Korb::ErrorStatus readSelection(const ads_name set, std::vector<SelectionItem>& items);
Korb::ErrorStatus walkSelectionItems(const std::vector<SelectionItem>& items, NyDb::OpenMode mode,
                                     const SelectionItemVisitor& visit);
