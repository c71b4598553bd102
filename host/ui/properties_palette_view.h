#pragma once
// The host's properties palette as a user sees it: the frame's palette set titled "PROPERTIES",
// a caption naming what the pick-first set holds ("No selection", "Light", "Light (2)", "All (3)")
// and a property inspector with the properties of its objects when they are all of one class that
// gives them (NyObjectPropertyRowsPE); it follows the pick-first set.
#include <string>

#include "hostapi/korb_api.h"

class CRyUiPaletteSet;

namespace Korb {

class InspectorView;

// The palette set; null until the palette was first shown.
KORB_API CRyUiPaletteSet* propertiesPaletteSet();
// Its inspector; null while the palette does not exist.
KORB_API InspectorView* propertiesPaletteInspector();
// The caption's text; empty while the palette does not exist.
KORB_API std::wstring propertiesPaletteCaption();

}  // namespace Korb
