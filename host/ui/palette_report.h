#pragma once
// Palette sets as a user sees them: the title, each palette's caption and property inspector
// (categories, properties with their values, read-only and disabled marks) and its panes with their
// text.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/controls.h"

class CRyUiPaletteSet;

namespace Korb {

// A line of text at the top of a palette (what the palette shows), printed as it stands.
class KORB_API PaletteCaption : public CStatic {};

KORB_API std::wstring describePaletteSet(CRyUiPaletteSet& set);
// Reported to the UI driver's sink (korb prints it) when a set is shown.
void reportPaletteSetShown(CRyUiPaletteSet& set);

}  // namespace Korb
