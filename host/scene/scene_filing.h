#pragma once
// Filing helpers shared by the scene classes: true colours as [red, green, blue], and checks of
// the values read.
#include <cmath>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/gs/scene_sources.h"

namespace Korb::Scene {

void writeColour(NyDbDwgFiler& filer, const char* key, const NyCmEntityColor& colour);
// A missing key leaves the colour as it was; anything but three bytes fails.
Korb::ErrorStatus readColour(NyDbDwgFiler& filer, const char* key, NyCmEntityColor& colour);
// A missing key leaves the value; a value below 0 or not finite fails.
Korb::ErrorStatus readNonNegative(NyDbDwgFiler& filer, const char* key, double& value);
// A missing key leaves the vector; a zero or non-finite vector fails.
Korb::ErrorStatus readDirection(NyDbDwgFiler& filer, const char* key, NyGeVector3d& value);

NyGsColour gsColourOf(const NyCmEntityColor& colour);
bool isDirection(const NyGeVector3d& v);
inline bool isNonNegative(double value) {
  return std::isfinite(value) && value >= 0;
}

}  // namespace Korb::Scene
