#pragma once
// The export that asks MATERIALASSIGN to give the selection the ByLayer material.
#include "hostapi/korb_api.h"

// Cancels a running command first; answers the error of making the request, or the status of
// sending the command.
KORB_EXPORT int removeMaterials();
