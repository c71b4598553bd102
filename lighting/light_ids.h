#pragma once
// The lights the light list shows: those of the current drawing's model space, and during a
// reference edit only those of its work set.
#include <string>
#include <unordered_set>
#include <vector>

#include "hostapi/db/object_id.h"

// 1 with the ids and names of the lights, else 0 (no document, no database, no light ids, no model
// space).
int CollectLightIds(std::vector<NyDbObjectId>& ids, std::vector<std::wstring>& names);
// 1 with the ids of the current document's reference edit work set (removed and secondary objects
// and null ids left out), 0 when no reference edit runs.
int CollectWorkSetIds(std::unordered_set<NyDbObjectId>& ids);
