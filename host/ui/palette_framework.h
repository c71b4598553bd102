#pragma once
// The host's side of the palette framework: the live palette sets, their state files in the
// profile folder, and what the host tells them all (a theme change, a save before unloading).
#include <filesystem>
#include <vector>

#include "hostapi/korb_api.h"

class CRyUiPaletteSet;

namespace Korb {

void registerPaletteSet(CRyUiPaletteSet* set);
void unregisterPaletteSet(CRyUiPaletteSet* set);
KORB_API std::vector<CRyUiPaletteSet*> livePaletteSets();

// The file that keeps the set's state: "Palettes/<tool id or name>.xml" in the profile folder.
KORB_API std::filesystem::path paletteStateFile(const CRyUiPaletteSet& set);
// Writes the set's state (its Save on a fresh document); false when Save refused or the file
// could not be written, and the file is then left as it was.
KORB_API bool savePaletteSetState(CRyUiPaletteSet& set);
// Hands the saved state to the set's Load; false when there is none or Load refused it. A file that
// is no XML is set aside as "<name>.damaged" and named on the command line; the set keeps its
// defaults.
KORB_API bool loadPaletteSetState(CRyUiPaletteSet& set);
// Before the host unloads a module (and at its end): every live set keeps its state.
KORB_API void savePaletteSetStates();
// The host's colour theme changed: every live set is told.
KORB_API void tellPaletteSetsThemeChanged(bool dark);

}  // namespace Korb
