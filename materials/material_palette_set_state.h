#pragma once
// The state XML the three material palette sets keep through the palette framework: one child
// element of the set's name, holding the framework's own state and the active palette's.
#include "hostapi/com/unknown.h"
#include "hostapi/ui/palette_set.h"

BOOL saveMaterialPaletteSetState(CRyUiPaletteSet& set, IUnknown* node, const wchar_t* elementName);
BOOL loadMaterialPaletteSetState(CRyUiPaletteSet& set, IUnknown* node, const wchar_t* elementName);
