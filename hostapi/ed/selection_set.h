#pragma once
// Selection sets: named sets of the drawing's entities made by the host's selection functions and
// freed by their caller, and the pick-first set (what the user selected before the command).
#include "hostapi/db/resbuf.h"
#include "hostapi/korb_api.h"

// Makes a selection set of the working drawing's current space. Modes: "_C" (or "C") selects the
// entities that lie in or cross the window spanned by the two corners (user coordinates), as seen
// in the current viewport. 5100 with the set (possibly empty), -5001 for another mode, a missing
// corner or no working drawing.
KORB_API int nyedSSGet(const wchar_t* mode, const ads_real* corner1, const ads_real* corner2,
                       const resbuf* filter, ads_name set);
// 5100 with the number of entities; -5001 for a set the host does not hold.
KORB_API int nyedSSLength(const ads_name set, int* length);
KORB_API int nyedSSFree(const ads_name set);
// Makes the set the pick-first set (the grip set is not used); null clears the pick-first set.
KORB_API int nyedSSSetFirst(const ads_name pickFirst, const ads_name grips);
