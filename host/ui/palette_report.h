#pragma once
// Palette sets as a user sees them: the title, each palette's property inspector (categories,
// properties with their values, read-only and disabled marks) and its panes with their text.
#include <string>

#include "hostapi/korb_api.h"

class CRyUiPaletteSet;

namespace Korb {

KORB_API std::wstring describePaletteSet(CRyUiPaletteSet& set);
// Reported to the UI driver's sink (korb prints it) when a set is shown.
void reportPaletteSetShown(CRyUiPaletteSet& set);

}  // namespace Korb
