#pragma once
// The host's resource manager: the icons of the host's user interface, by id, in the size asked for.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_icon.h"
#include "hostapi/win/types.h"

// A new icon the caller destroys; null for an id the host has no icon of, or a size that is not
// positive.
KORB_API HICON nyuiLoadResourceIcon(UINT id, int width, int height);
