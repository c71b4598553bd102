#include "materials/swatch_render_holder.h"

SwatchRenderHolder::~SwatchRenderHolder() { releaseSwatchRenderSlots(*this); }

int releaseSwatchRenderSlots(SwatchRenderHolder& /*holder*/) { return 0; }
