#pragma once
// The block the user works in, as the host's symbol utilities name it: model space, or paper space
// while paper space is current (CVPORT 1).
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;

// Null for no database.
KORB_API NyDbObjectId nyedCurrentSpaceId(const NyDbDatabase* database);
