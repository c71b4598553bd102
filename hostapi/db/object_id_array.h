#pragma once
// A list of object ids, as the host's interfaces hand it over.
#include <vector>

#include "hostapi/db/object_id.h"

using NyDbObjectIdArray = std::vector<NyDbObjectId>;
