#pragma once
// What the module tells the host of its palette sets being shown or hidden. The host keeps each
// state in the user profile from one run to the next; the sun properties and light list states are
// also the read-only system variables SUNPROPERTIESSTATE and LIGHTLISTSTATE.
#include "hostapi/korb_api.h"

KORB_API void MaterialBrowserSetState(bool shown);
KORB_API void MaterialEditorSetState(bool shown);
KORB_API void SunPropertiesSetState(bool shown);
KORB_API void LightListSetState(bool shown);
