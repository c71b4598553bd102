#pragma once
// The channel record of a drawing material (its channels with their maps and textures of every kind,
// which are used, both sides and its legacy values, as the drawing file keeps them): what an asset
// converted from the material carries, so that a material the asset is attached to, a render or a
// swatch of it gets the same channels.
#include <string>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/mtl/asset_instance.h"

class NyDbMaterial;

class NyDbMaterialChannelRecord {
 public:
  static NyDbJson of(const NyDbMaterial& material);
  // Puts the record into the material (open for write or in no database): all of it, or nothing and
  // the problem.
  static Korb::ErrorStatus apply(NyDbMaterial& material, const NyDbJson& record, std::wstring& problem);
  // The appearance of the asset converted from the material: its diffuse colour, image maps and
  // opacity for the library's widgets, and the record.
  static torvelin::platform::assets::Appearance convertedAppearance(const NyDbMaterial& material);
  // The appearance of the material's channels alone, as its swatch shows a material without an asset.
  static torvelin::platform::assets::Appearance channelAppearance(const NyDbMaterial& material);
  // The record of `after`, an appearance edited from `before` that kept before's record: the record
  // with what the edit changed of the diffuse colour, diffuse image, opacity and bump image and
  // amount written into it; null when the edit changed a texture's real-world size, which the record
  // cannot hold (the appearance alone is then the asset's look); the record as it is otherwise.
  static NyDbJson edited(const torvelin::platform::assets::Appearance& before,
                         const torvelin::platform::assets::Appearance& after);
};
