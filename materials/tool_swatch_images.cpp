#include "materials/tool_swatch_images.h"

// Swatches are not rendered by this build: the list stays as it is and tools go without pictures.
int NyMtGenerateImage(const wchar_t* /*name*/, int /*swatchValue*/, NyTcImageList* /*images*/) {
  return 0;
}
