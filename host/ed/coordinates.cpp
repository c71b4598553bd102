/*
 * Converts points between coordinate systems and from viewport pixels to world. Both functions
 * return RTERROR without writing the output when an argument is refused.
 */
#include "hostapi/ed/coordinates.h"

#include "hostapi/ed/result_codes.h"
#include "hostapi/gs/viewport_display.h"

namespace {
bool isKnownSystem(int system) {
  return system == NYED_WCS || system == NYED_UCS;
}
}  // namespace

int nyedTrans(const ads_point point, int from, int to, int /*displacement*/, ads_point result) {
  if (point == nullptr || result == nullptr || !isKnownSystem(from) || !isKnownSystem(to)) {
    return RTERROR;
  }
  // WCS and UCS coordinates are taken as equal, so the point is copied unchanged.
  for (int i = 0; i < 3; ++i) {
    result[i] = point[i];
  }
  return RTNORM;
}

int nyedCoordFromPixelToWorld(int viewportNumber, const int pixel[2], ads_point world) {
  NyGePoint3d point;
  // The null tests must come first, as the call reads both pixel elements.
  if (pixel == nullptr || world == nullptr ||
      !nygsWindowPixelToWorld(viewportNumber, NyGePoint2d(pixel[0], pixel[1]), point))
    return RTERROR;
  world[0] = point.x;
  world[1] = point.y;
  world[2] = point.z;
  return RTNORM;
}
