#pragma once
// One walk over a selection set's items: each entity opened, with the faces picked on it.
#include <functional>
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/status.h"

class NyDbEntity;

// Called with the opened entity and its selected faces (none: the whole object); a status other than
// eOk stops the walk and is answered. A failed open stops it with the open's status, a set whose
// items cannot be read with eSelectionSetFailed.
using SelectionItemVisitor = std::function<Korb::ErrorStatus(NyDbEntity*, const std::vector<NyDbSubentId>&)>;
Korb::ErrorStatus walkSelection(const ads_name set, NyDb::OpenMode mode, const SelectionItemVisitor& visit);
