#pragma once
// The light list and sun properties palette sets: made by their open commands, destroyed at unload.
#include "lighting/light_list_palette.h"
#include "lighting/sun_property_palette_set.h"

extern NyVwSunPropertyPaletteSet* sunPropertyPaletteSet;

// Destroys the window when there is one, deletes the set and clears the pointer.
void destroySunPropertyPaletteSet();
