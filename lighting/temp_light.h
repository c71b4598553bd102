#pragma once
// The light the dialogs edit in place of a web light: one light in the companion's temporary
// database, made on first ask and cached.
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

// The cached temporary light, or a new one appended to the temporary database's current space;
// false when none can be made.
KORB_EXPORT bool getTempLight(NyDbObjectId& id);

// The cache itself, for the intensity dialog, which edits a fresh copy and puts the old one back.
NyDbObjectId cachedTempLight();
void setCachedTempLight(const NyDbObjectId& id);
