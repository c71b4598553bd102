/*
 * Holds the sun palette set's global pointer and tears the set down through a template that takes
 * the pointer by reference, so it ends up null and a repeated call does nothing.
 */
#include "lighting/light_palette_sets.h"

NyVwSunPropertyPaletteSet* sunPropertyPaletteSet = nullptr;

namespace {

template <typename PaletteSet>
void destroyPaletteSet(PaletteSet*& set) {
  if (set == nullptr) {
    return;
  }
  // The window goes first, while the set that owns it still exists.
  if (set->hasWindow()) {
    set->destroyWindow();
  }
  delete set;
  set = nullptr;
}

}  // namespace

void destroySunPropertyPaletteSet() {
  destroyPaletteSet(sunPropertyPaletteSet);
}
