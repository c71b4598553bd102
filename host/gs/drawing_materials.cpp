/*
 * Turns drawing materials into render materials, known to callers by index. forEntity and forFace
 * first resolve by-layer and by-block references. indexOf then answers from its cache, or reads
 * the material from its appearance or its channels and appends it. Each render material has its
 * texture transform at the same index in a second list. An index of -1 means that there is no
 * material to use.
 */
#include "host/gs/drawing_materials.h"

#include <algorithm>
#include <string>

#include "host/db/material_channel_record.h"
#include "host/gs/procedural_maps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/units_conversion.h"
#include "hostapi/mtl/asset_instance.h"

namespace Korb::Gs {
namespace {

using torvelin::platform::assets::Appearance;

float unit(double value) {
  return float(std::clamp(value, 0.0, 1.0));
}

Render::Rgb rgbOf(const NyCmEntityColor& colour) {
  return {colour.red() / 255.0f, colour.green() / 255.0f, colour.blue() / 255.0f};
}

// A null database counts as unit 1, the same unit the conversion starts from. A drawing whose unit
// is 0 skips the conversion and keeps the factor 1.
double inchesToDrawingUnits(const NyDbDatabase* database) {
  double factor = 1.0;
  const short units = database != nullptr ? database->insunits() : 1;
  if (units != 0) nydbGetUnitsConversion(1, units, factor);
  return factor;
}

// What the two readers below hand back; indexOf splits it between its two parallel lists.
struct Made {
  Render::Material material;
  NyGeMatrix3d mapTransform;
};

// A texture's real-world size becomes the scale of its coordinates: one copy per width and height.
NyGeMatrix3d realWorldScale(double width, double height, double inchesToUnits) {
  NyGeMatrix3d scale;
  // With 25.4 drawing units to the inch, a texture 10 inches wide gets 1 / 254, so one copy spans
  // 254 units. A width of zero or less leaves this axis unscaled and avoids the division.
  if (width > 0) scale(0, 0) = 1 / (width * inchesToUnits);
  if (height > 0) scale(1, 1) = 1 / (height * inchesToUnits);
  return scale;
}

Made fromAppearance(const Appearance& look, const NyGiMapper& mapper, double inchesToUnits,
                    TextureFiles& files) {
  Made made;
  made.material.diffuse = {unit(look.diffuse[0]), unit(look.diffuse[1]), unit(look.diffuse[2])};
  made.material.opacity = unit(look.opacity);
  if (look.diffuseTexture.present()) {
    made.material.diffuseMap = files.assetTexture(look.diffuseTexture.fileName);
    made.mapTransform =
        realWorldScale(look.diffuseTexture.realWidth, look.diffuseTexture.realHeight, inchesToUnits);
  }
  // Here kTile takes the place of the map's own tiling, which fromChannels reads from the
  // material's diffuse map.
  made.material.uTiling = tilingOf(mapper.uTiling(), NyGiMapper::kTile);
  made.material.vTiling = tilingOf(mapper.vTiling(), NyGiMapper::kTile);
  return made;
}

Made fromChannels(const NyDbMaterial& source, const NyGiMapper& mapper, TextureFiles& files) {
  Made made;
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  source.getDiffuse(colour, map);
  // The colour is taken only when it overrides and is a true colour; otherwise the render material
  // keeps its default diffuse.
  if (colour.method() == NyGiMaterialColor::kOverride && colour.color().isByColor()) {
    made.material.diffuse = rgbOf(colour.color());
  }
  // This flag governs the map alone; the colour above is used with or without it.
  const bool diffuseUsed = (source.channelFlags() & NyDbMaterial::kUseDiffuse) != 0;
  if (diffuseUsed && map.hasImageFile()) {
    made.material.diffuseMap = files.mapTexture(map.sourceFileName());
    // An image map brings its own transform, whereas a procedural map gets one from
    // proceduralPlacement. Without either, the transform stays at its default.
    made.mapTransform = map.mapper().transform();
  } else if (diffuseUsed && map.source() == NyGiMaterialMap::kProcedural && map.texture() != nullptr) {
    made.material.diffuseProcedural = proceduralOf(*map.texture(), files);
    made.mapTransform = proceduralPlacement(map);
  }
  made.material.uTiling = tilingOf(mapper.uTiling(), map.mapper().uTiling());
  made.material.vTiling = tilingOf(mapper.vTiling(), map.mapper().vTiling());
  double opacity = 1;
  NyGiMaterialMap opacityMap;
  source.getOpacity(opacity, opacityMap);
  // Opacity counts only when its channel is switched on; otherwise the render material's default
  // stands.
  if ((source.channelFlags() & NyDbMaterial::kUseOpacity) != 0) made.material.opacity = unit(opacity);
  return made;
}

}  // namespace

NyDbObjectId DrawingMaterials::resolve(const NyDbEntity& entity, const NyDbObjectId& materialId) const {
  const NyDbDatabase* database = entity.database();
  // A null id means that no material applies, which indexOf turns into -1. By-block references end
  // here as well.
  if (database == nullptr || materialId.isNull() || materialId == database->byBlockMaterial()) return {};
  if (materialId != database->byLayerMaterial()) return materialId;
  NyDbObjectPointer<NyDbLayerTableRecord> layer(entity.layerId(), NyDb::kForRead);
  if (layer.openStatus() != Korb::eOk) return {};
  const NyDbObjectId layerMaterial = layer->materialId();
  // The layer is followed for one step only. A layer that itself names the by-layer or by-block
  // material gives null, so neither placeholder reaches indexOf.
  const bool reserved =
      layerMaterial == database->byLayerMaterial() || layerMaterial == database->byBlockMaterial();
  return reserved ? NyDbObjectId() : layerMaterial;
}

int DrawingMaterials::indexOf(const NyDbObjectId& materialId, const NyGiMapper& mapper,
                              double inchesToUnits) {
  if (materialId.isNull()) return -1;
  // The tiling modes are part of the key because they are built into the render material: one
  // material used with two tilings gets two indices.
  const Key key{materialId, int(mapper.uTiling()), int(mapper.vTiling())};
  if (const auto known = indices_.find(key); known != indices_.end()) return known->second;
  NyDbObjectPointer<NyDbMaterial> source(materialId, NyDb::kForRead);
  int index = -1;
  if (source.openStatus() == Korb::eOk) {
    const auto* asset = source->getTorvMaterialData();
    NyDbMaterial converted;  // an asset converted from channels shows those channels
    std::wstring problem;
    // Without an asset the material's own channels are read. An asset that carries channels is
    // read through them if they can be applied to the temporary material; otherwise its appearance
    // is used. The null test comes first because the rest reads the asset.
    const bool ofChannels =
        asset == nullptr ||
        (!asset->appearance().channels.is_null() &&
         NyDbMaterialChannelRecord::apply(converted, asset->appearance().channels, problem) == Korb::eOk);
    const Made made = !ofChannels ? fromAppearance(asset->appearance(), mapper, inchesToUnits, textures_)
                      : asset != nullptr ? fromChannels(converted, mapper, textures_)
                                         : fromChannels(*source.object(), mapper, textures_);
    // The index is the size before the append, so both lists must grow together for it to fit each
    // of them.
    index = int(materials_.size());
    materials_.push_back(made.material);
    mapTransforms_.push_back(made.mapTransform);
  }
  // A material that could not be opened is remembered too, as -1, and is not tried again for this
  // key.
  indices_.emplace(key, index);
  return index;
}

int DrawingMaterials::forEntity(const NyDbEntity& entity, const NyGiMapper& mapper) {
  return indexOf(resolve(entity, entity.materialId()), mapper, inchesToDrawingUnits(entity.database()));
}

int DrawingMaterials::forFace(const NyDbEntity& entity, const NyDbObjectId& faceMaterial,
                              const NyGiMapper& mapper) {
  // A face's own material goes before the entity's, and may itself be a by-layer or by-block
  // reference.
  const NyDbObjectId material = faceMaterial.isNull() ? entity.materialId() : faceMaterial;
  return indexOf(resolve(entity, material), mapper, inchesToDrawingUnits(entity.database()));
}

bool DrawingMaterials::isTextured(int index) const {
  // The sign is tested first, since -1 is an ordinary answer of indexOf and must not be used to
  // read the list.
  return index >= 0 && (materials_[size_t(index)].diffuseMap != nullptr ||
                        materials_[size_t(index)].diffuseProcedural != nullptr);
}

}  // namespace Korb::Gs
