#pragma once
// What the swatch and texture sample images keep between calls; made on first use and given back
// when the application object goes.
struct SwatchRenderHolder {
  ~SwatchRenderHolder();
};

// Gives back what the holder's render slots hold.
int releaseSwatchRenderSlots(SwatchRenderHolder& holder);
