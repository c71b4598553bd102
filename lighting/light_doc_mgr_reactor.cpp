/*
 * Hides the two light palettes while no document is there to fill them, and brings them back
 * later. Each flag remembers that this reactor hid its palette, so a palette that was already
 * closed stays closed.
 */
#include "lighting/light_doc_mgr_reactor.h"

#include "hostapi/ed/light_list_state.h"
#include "lighting/light_palette_sets.h"

namespace {

bool lightListShown() {
  return lightListPaletteSet != nullptr && lightListPaletteSet->IsVisible();
}

bool sunPropertiesShown() {
  return sunPropertyPaletteSet != nullptr && sunPropertyPaletteSet->IsVisible();
}

}  // namespace

void CLightDocMgrReactor::documentToBeDestroyed(NyApDocument*) {
  // The closing document is still counted, so 1 means that it is the last.
  if (nyDocManagerPtr()->documentCount() != 1) return;
  if (lightListShown()) {
    ShowLightListPalette(false);
    lightListHidden_ = true;
  }
  if (sunPropertiesShown()) {
    ShowSunPropertiesPalette(false);
    sunPropertiesHidden_ = true;
  }
}

void CLightDocMgrReactor::documentActivated(NyApDocument* doc) {
  if (doc != nullptr) {
    // The flag is cleared once used, so later activations do not reopen a palette closed since.
    if (lightListHidden_) {
      ShowLightListPalette(true);
      lightListHidden_ = false;
    }
    if (sunPropertiesHidden_) {
      ShowSunPropertiesPalette(true);
      sunPropertiesHidden_ = false;
    }
    return;
  }
  // No document is active any more.
  if (lightListShown()) {
    ShowLightListPalette(false);
    lightListHidden_ = true;
  }
  if (sunPropertiesShown()) {
    ShowSunPropertiesPalette(false);
    sunPropertiesHidden_ = true;
  }
}
