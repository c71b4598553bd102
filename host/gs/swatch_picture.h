#pragma once
// The picture of a material's swatch: a ball with the material's appearance before a checkered
// backdrop (so that a translucent material shows as such), lit from the upper left, rendered by the
// ray caster.
#include "host/gs/raycast/render_image.h"
#include "hostapi/mtl/asset_instance.h"

namespace Korb::Gs {

// A square picture of the side in pixels; empty when the render fails or the side is not allowed.
Render::RenderImage renderSwatchPicture(const torvelin::platform::assets::Appearance& look, int side);

}  // namespace Korb::Gs
