// A drawing material without an asset of its own shown as one: its channels as an appearance.
#include <algorithm>

#include "hostapi/db/material.h"
#include "hostapi/mtl/asset_instance.h"

namespace {

using torvelin::platform::assets::Appearance;

Appearance appearanceOfChannels(const NyDbMaterial& material) {
  Appearance look;
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  material.getDiffuse(colour, map);
  if (colour.method() == NyGiMaterialColor::kOverride && colour.color().isByColor()) {
    look.diffuse[0] = colour.color().red() / 255.0;
    look.diffuse[1] = colour.color().green() / 255.0;
    look.diffuse[2] = colour.color().blue() / 255.0;
  }
  const int flags = material.channelFlags();
  if ((flags & NyDbMaterial::kUseDiffuse) != 0 && map.hasImageFile()) {
    look.diffuseTexture.fileName = map.sourceFileName();
  }
  double opacity = 1;
  NyGiMaterialMap opacityMap;
  material.getOpacity(opacity, opacityMap);
  if ((flags & NyDbMaterial::kUseOpacity) != 0) look.opacity = std::clamp(opacity, 0.0, 1.0);
  return look;
}

}  // namespace

torvelin::platform::assets::IAssetInstance* NyDbMaterial::lookAsset() const {
  if (asset_) return asset_.get();
  if (!channelAsset_) channelAsset_ = std::make_unique<torvelin::platform::assets::IAssetInstance>();
  channelAsset_->setName(name_);
  channelAsset_->setAppearance(appearanceOfChannels(*this));
  return channelAsset_.get();
}
