#pragma once
// The light list and sun properties palette sets: made by their open commands, destroyed at unload.
#include "lighting/sun_property_palette_set.h"

class NyVwLightListPaletteSet {
 public:
  virtual ~NyVwLightListPaletteSet() = default;
  virtual bool hasWindow() const { return false; }
  virtual void destroyWindow() {}
};

extern NyVwLightListPaletteSet* lightListPaletteSet;
extern NyVwSunPropertyPaletteSet* sunPropertyPaletteSet;

// Destroys the window when there is one, deletes the set and clears the pointer.
void destroyLightListPaletteSet();
void destroySunPropertyPaletteSet();
