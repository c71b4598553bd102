#pragma once
// The host's prompt for one entity of the drawing, picked in the current space.
//
// A korb script (or a test) answers with the entity's handle in hexadecimal ("2A") or with a point
// "x,y" or "x,y,z" in world coordinates: the curve of model space that passes nearest the point, within
// the host's pick distance of 0.01 drawing units, is picked (only curves can be picked by a point).
#include "hostapi/db/resbuf.h"
#include "hostapi/korb_api.h"

// The pick distance of a point answer, in drawing units.
inline constexpr double NYED_PICK_DISTANCE = 0.01;

// 5100 (RTNORM) with the entity and the picked point (the point of a point answer; the origin for a
// handle); -5001 (RTERROR) when nothing was found there (the host prints "Nothing found."); 5000
// (RTNONE) for Enter; -5002 (RTCAN) when cancelled.
KORB_API int nyedEntSel(const wchar_t* prompt, ads_name entity, ads_point picked);
