#pragma once
// The host's reading of the palette set states the module reported (kept in the profile).
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

// "MaterialBrowserSetState", "MaterialEditorSetState", "SunPropertiesSetState" or
// "LightListSetState": whether the set was last reported shown.
KORB_API bool paletteSetState(const std::string& key);
// Puts SUNPROPERTIESSTATE and LIGHTLISTSTATE back to what the profile kept (at the host's start).
KORB_API void restorePaletteSetStates();

}  // namespace Korb
