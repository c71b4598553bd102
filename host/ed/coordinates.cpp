#include "hostapi/ed/coordinates.h"

#include "hostapi/ed/result_codes.h"

namespace {
bool isKnownSystem(int system) {
  return system == NYED_WCS || system == NYED_UCS;
}
}  // namespace

int nyedTrans(const ads_point point, int from, int to, int /*displacement*/, ads_point result) {
  if (point == nullptr || result == nullptr || !isKnownSystem(from) || !isKnownSystem(to)) {
    return RTERROR;
  }
  for (int i = 0; i < 3; ++i) {
    result[i] = point[i];
  }
  return RTNORM;
}
