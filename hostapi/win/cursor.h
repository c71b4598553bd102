#pragma once
// Cursors: icons made with a hot spot, and the cursor the host shows.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_icon.h"

using HCURSOR = HICON;

KORB_API BOOL DestroyCursor(HCURSOR cursor);
// The cursor shown over the host's windows; answers the one shown before (null: the arrow).
KORB_API HCURSOR SetCursor(HCURSOR cursor);
KORB_API HCURSOR GetCursor();
