#pragma once
// Points between the host's coordinate systems. The stand-in's user coordinate system is the
// world's, so a point keeps its coordinates between the two.
#include "hostapi/db/resbuf.h"
#include "hostapi/korb_api.h"

inline constexpr int NYED_WCS = 0;
inline constexpr int NYED_UCS = 1;

// 5100 with the point in the target system; -5001 for a system other than the two above. With
// displacement set the point is taken as a vector.
KORB_API int nyedTrans(const ads_point point, int from, int to, int displacement, ads_point result);

// The world point under a pixel of the drawing view (window pixels, y down) in the viewport, on the
// plane through its target: 5100, or -5001 for no such viewport.
KORB_API int nyedCoordFromPixelToWorld(int viewportNumber, const int pixel[2], ads_point world);
