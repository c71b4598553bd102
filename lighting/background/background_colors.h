#pragma once
// The colour operations of the background dialog and its pages: the host's colour dialog on an
// entity colour, and an entity colour as a GDI colour.
#include "hostapi/db/cm_entity_color.h"
#include "hostapi/win/types.h"

// True with the chosen colour in `colour` when the user confirmed the host's true-colour dialog.
bool PickTrueColor(NyCmEntityColor& colour, HWND owner = nullptr);
COLORREF EntityColorToRgb(const NyCmEntityColor& colour);
