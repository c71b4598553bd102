// A drawing material seen as an asset: its channels as an appearance, and the channel record an
// asset converted from it carries.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/db/material_channel_record.h"
#include "hostapi/db/material.h"
#include "hostapi/mtl/asset_instance.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/win/text.h"

using torvelin::platform::assets::Appearance;

Appearance NyDbMaterialChannelRecord::channelAppearance(const NyDbMaterial& material) {
  Appearance look;
  NyGiMaterialColor colour;
  NyGiMaterialMap map;
  material.getDiffuse(colour, map);
  // Only an overriding colour for which isByColor() holds is copied; otherwise the look keeps the
  // diffuse values a new Appearance starts with. Bytes become fractions, so a red of 51 gives 0.2.
  if (colour.method() == NyGiMaterialColor::kOverride && colour.color().isByColor()) {
    look.diffuse[0] = colour.color().red() / 255.0;
    look.diffuse[1] = colour.color().green() / 255.0;
    look.diffuse[2] = colour.color().blue() / 255.0;
  }
  const int flags = material.channelFlags();
  // The map's file name is taken only while the diffuse channel is switched on, so an image left
  // in a channel that is off does not show.
  if ((flags & NyDbMaterial::kUseDiffuse) != 0 && map.hasImageFile()) {
    look.diffuseTexture.fileName = map.sourceFileName();
  }
  double opacity = 1;
  NyGiMaterialMap opacityMap;
  material.getOpacity(opacity, opacityMap);
  // With the channel off, the opacity read above is ignored and the look keeps its default;
  // otherwise the value is held within 0 to 1, so 1.3 would become 1.
  if ((flags & NyDbMaterial::kUseOpacity) != 0) look.opacity = std::clamp(opacity, 0.0, 1.0);
  return look;
}

Appearance NyDbMaterialChannelRecord::convertedAppearance(const NyDbMaterial& material) {
  Appearance look = channelAppearance(material);
  NyGiMaterialMap bump;
  material.getBump(bump);
  if ((material.channelFlags() & NyDbMaterial::kUseBump) != 0 && bump.hasImageFile()) {
    look.bumpTexture.fileName = bump.sourceFileName();
    look.bumpAmount = bump.blendFactor();
  }
  // The record carries what the plain appearance fields cannot hold, and edited() rebuilds the
  // material from it, so it travels with the look.
  look.channels = of(material);
  return look;
}

// The material writes its fields to a copy filer without a database, and the section they land in
// becomes the record; an empty object stands in when there is no such section. apply() wraps the
// record under the class name again before reading it.
NyDbJson NyDbMaterialChannelRecord::of(const NyDbMaterial& material) {
  NyDbDwgFiler filer(NyDb::kCopyFiler, nullptr);
  filer.beginClass(NyDbMaterial::desc());
  material.writeChannelFields(filer);
  material.writeLegacyFields(filer);
  return filer.fields().value(filer.sectionName(), NyDbJson::object());
}

Korb::ErrorStatus NyDbMaterialChannelRecord::apply(NyDbMaterial& material, const NyDbJson& record,
                                                   std::wstring& problem) {
  if (!material.isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!record.is_object() || !record.contains("channels")) {
    problem = L"a record of a material's channels was expected";
    return Korb::eInvalidInput;
  }
  NyDbMaterial read;  // in no database: the record is read whole before the material takes it
  NyDbDwgFiler filer(NyDb::kCopyFiler, nullptr,
                     NyDbJson{{Korb::toUtf8(NyDbMaterial::desc()->name()), record}});
  filer.beginClass(NyDbMaterial::desc());
  // Both reads fill the scratch material, so a failure in either reports the filer's message and
  // leaves the caller's material as it was.
  Korb::ErrorStatus es = read.readChannels(filer, record["channels"]);
  if (es == Korb::eOk) es = read.readChannelFields(filer);
  if (es != Korb::eOk) {
    problem = filer.errorMessage();
    return es;
  }
  // Write access is claimed only once the whole record has been read, so a bad record never
  // touches the material. A refusal here returns its status without setting the problem text.
  if (const Korb::ErrorStatus written = material.requireWriteEnabled(); written != Korb::eOk) return written;
  material.takeChannelsOf(read);
  return Korb::eOk;
}

namespace {

using torvelin::platform::assets::AppearanceTexture;

// Clamping comes before the cast so that the byte cannot wrap: 1.2 gives 255. Rounding is to the
// nearest step, so 0.5 becomes 127.5 and then 128.
std::uint8_t byteOf(double fraction) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
}

// The map named by an edited image: a file map of it (keeping the map's own mapper and blend), or
// no texture when the image was taken away.
NyGiMaterialMap withImage(NyGiMaterialMap map, const std::wstring& fileName) {
  map.setSource(fileName.empty() ? NyGiMaterialMap::kScene : NyGiMaterialMap::kFile);
  map.setSourceFileName(fileName);
  return map;
}

bool sizeChanged(const AppearanceTexture& before, const AppearanceTexture& after) {
  return before.realWidth != after.realWidth || before.realHeight != after.realHeight;
}

}  // namespace

NyDbJson NyDbMaterialChannelRecord::edited(const Appearance& before, const Appearance& after) {
  const bool colour = !std::equal(before.diffuse, before.diffuse + 3, after.diffuse);
  const bool image = before.diffuseTexture.fileName != after.diffuseTexture.fileName;
  const bool opacity = before.opacity != after.opacity;
  const bool bump =
      before.bumpTexture.fileName != after.bumpTexture.fileName || before.bumpAmount != after.bumpAmount;
  // Without a record there is nothing to rewrite, so null goes back whatever the edit changed.
  if (after.channels.is_null()) return after.channels;
  if (sizeChanged(before.diffuseTexture, after.diffuseTexture) ||
      sizeChanged(before.bumpTexture, after.bumpTexture))
    return nullptr;
  if (!(colour || image || opacity || bump)) return after.channels;
  NyDbMaterial scratch;  // in no database
  std::wstring problem;
  if (apply(scratch, after.channels, problem) != Korb::eOk) return nullptr;
  int flags = scratch.channelFlags();
  NyGiMaterialColor diffuseColour;
  NyGiMaterialMap diffuseMap;
  scratch.getDiffuse(diffuseColour, diffuseMap);
  // The colour is written only when it changed, because doing so forces the override method and
  // rounds to bytes; an untouched colour keeps its method and value.
  if (colour) {
    diffuseColour.setMethod(NyGiMaterialColor::kOverride);
    diffuseColour.setColor(
        NyCmEntityColor(byteOf(after.diffuse[0]), byteOf(after.diffuse[1]), byteOf(after.diffuse[2])));
  }
  if (image) {
    diffuseMap = withImage(diffuseMap, after.diffuseTexture.fileName);
    if (after.diffuseTexture.present()) flags |= NyDbMaterial::kUseDiffuse;
  }
  scratch.setDiffuse(diffuseColour, diffuseMap);
  // The opacity map is fetched only to be handed back, so changing the number keeps the map. The
  // flag must go on too, or channelAppearance() would ignore the new value.
  if (opacity) {
    double value = 1;
    NyGiMaterialMap opacityMap;
    scratch.getOpacity(value, opacityMap);
    scratch.setOpacity(after.opacity, opacityMap);
    flags |= NyDbMaterial::kUseOpacity;
  }
  if (bump) {
    NyGiMaterialMap bumpMap;
    scratch.getBump(bumpMap);
    bumpMap = withImage(bumpMap, after.bumpTexture.fileName);
    bumpMap.setBlendFactor(after.bumpAmount);
    scratch.setBump(bumpMap);
    if (after.bumpTexture.present()) flags |= NyDbMaterial::kUseBump;
  }
  scratch.setChannelFlags(flags);
  return of(scratch);
}

// The material's own asset wins. Otherwise one asset is created on the first call, kept by the
// material and refilled on each call, so it follows channel edits; callers must not delete it, and
// a later call changes the object they already hold.
torvelin::platform::assets::IAssetInstance* NyDbMaterial::lookAsset() const {
  if (auto* own = getTorvMaterialData()) return own;
  if (!channelAsset_) channelAsset_ = std::make_unique<torvelin::platform::assets::IAssetInstance>();
  channelAsset_->setName(name_);
  channelAsset_->setAppearance(NyDbMaterialChannelRecord::channelAppearance(*this));
  return channelAsset_.get();
}
