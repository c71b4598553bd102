#pragma once
// The procedural textures of drawing materials' maps as the ray caster draws them: the host's wood
// and marble, and generic textures by their definitions (checker, tile, speckle, noise, wave, wood,
// marble, gradient ramp, image), with their sub-textures in their slots and the images they name.
#include <memory>

#include "host/gs/raycast/procedural_texture.h"
#include "host/gs/texture_files.h"
#include "hostapi/db/gi_material.h"

namespace Korb::Gs {

// Null for a texture the ray caster does not draw (an image file texture, an unknown kind).
std::shared_ptr<const Render::ProceduralTexture> proceduralOf(const NyGiMaterialTexture& texture,
                                                              TextureFiles& files);
// How the map places its procedural texture: a generic texture's own mapper (its definition's
// "Mapper" transform) when it has one, else the map's.
NyGeMatrix3d proceduralPlacement(const NyGiMaterialMap& map);

}  // namespace Korb::Gs
