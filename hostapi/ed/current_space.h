#pragma once
// The block the user works in, as the host's symbol utilities name it: model space, or paper space
// while paper space is current (CVPORT 1).
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;

// The number CVPORT holds (1 paper space, 2 and on the viewports); 0 when it cannot be read.
KORB_API int nyedCurrentViewportNumber();

// Null for no database.
KORB_API NyDbObjectId nyedCurrentSpaceId(const NyDbDatabase* database);

// The viewport CVPORT names: the model-space viewport table record (TILEMODE 1) or a layout's
// viewport entity (TILEMODE 0); null in paper space itself or without a drawing.
KORB_API NyDbObjectId nyedActiveViewportId();
