#pragma once
// Lists of owned ids in the drawing file, shared by the symbol tables and the block records.
#include <vector>

#include "hostapi/db/dwg_filer.h"

namespace Korb::Db {

// Erased objects are left out of the file (an id filer sees them all).
NyDbJson ownedIdList(const std::vector<NyDbObjectId>& ids, NyDbDwgFiler& filer);
Korb::ErrorStatus readIdList(NyDbDwgFiler& filer, const char* key, std::vector<NyDbObjectId>& ids);

}  // namespace Korb::Db
