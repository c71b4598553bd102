/*
 * Copies and compares the textures of material maps, and lets a map hold a procedural texture or
 * an image file. A map keeps its texture behind a shared pointer to const, filled with a clone or
 * a freshly made object, so it does not depend on the lifetime of the caller's texture. Two maps
 * are compared by content, through equals of the textures they hold.
 */
#include "hostapi/db/gi_texture.h"

#include "hostapi/db/gi_material.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyGiMaterialTexture, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGiImageFileTexture, NyGiMaterialTexture)
NYRX_DEFINE_MEMBERS(NyGiWoodTexture, NyGiMaterialTexture)
NYRX_DEFINE_MEMBERS(NyGiMarbleTexture, NyGiMaterialTexture)
NYRX_DEFINE_MEMBERS(NyGiGenericTexture, NyGiMaterialTexture)

namespace {

template <class Texture>
const Texture* sameKind(const NyGiMaterialTexture& other) {
  // The class must match exactly: a texture of a class derived from Texture gives null here. The
  // match is also what makes the static_cast valid.
  return other.isA() == Texture::desc() ? static_cast<const Texture*>(&other) : nullptr;
}

}  // namespace

std::unique_ptr<NyGiMaterialTexture> NyGiImageFileTexture::clone() const {
  return std::make_unique<NyGiImageFileTexture>(*this);
}

bool NyGiImageFileTexture::equals(const NyGiMaterialTexture& other) const {
  const auto* same = sameKind<NyGiImageFileTexture>(other);
  return same && same->fileName_ == fileName_;
}

std::unique_ptr<NyGiMaterialTexture> NyGiWoodTexture::clone() const {
  return std::make_unique<NyGiWoodTexture>(*this);
}

bool NyGiWoodTexture::equals(const NyGiMaterialTexture& other) const {
  const auto* same = sameKind<NyGiWoodTexture>(other);
  return same && same->color1_ == color1_ && same->color2_ == color2_ && same->radialNoise_ == radialNoise_ &&
         same->axialNoise_ == axialNoise_ && same->grainThickness_ == grainThickness_;
}

std::unique_ptr<NyGiMaterialTexture> NyGiMarbleTexture::clone() const {
  return std::make_unique<NyGiMarbleTexture>(*this);
}

bool NyGiMarbleTexture::equals(const NyGiMaterialTexture& other) const {
  const auto* same = sameKind<NyGiMarbleTexture>(other);
  return same && same->stoneColor_ == stoneColor_ && same->veinColor_ == veinColor_ &&
         same->veinSpacing_ == veinSpacing_ && same->veinWidth_ == veinWidth_;
}

std::unique_ptr<NyGiMaterialTexture> NyGiGenericTexture::clone() const {
  return std::make_unique<NyGiGenericTexture>(*this);
}

bool NyGiGenericTexture::equals(const NyGiMaterialTexture& other) const {
  const auto* same = sameKind<NyGiGenericTexture>(other);
  return same && same->definition_ == definition_;
}

void NyGiMaterialMap::setTexture(const NyGiMaterialTexture* texture) {
  // The clone leaves ownership of the argument with the caller, and null takes the texture away.
  texture_ = texture ? std::shared_ptr<const NyGiMaterialTexture>(texture->clone()) : nullptr;
}

const std::wstring& NyGiMaterialMap::sourceFileName() const {
  // The result is a reference, so a map without an image file needs an empty string that outlives
  // the call.
  static const std::wstring none;
  const auto* image = NyGiImageFileTexture::cast(texture_.get());
  return image ? image->sourceFileName() : none;
}

void NyGiMaterialMap::setSourceFileName(const std::wstring& fileName) {
  // An empty name removes whatever texture is held, a procedural one included; source_ stays as it
  // is.
  if (fileName.empty()) {
    texture_.reset();
    return;
  }
  texture_ = std::make_shared<const NyGiImageFileTexture>(fileName);
}

bool operator==(const NyGiMaterialMap& a, const NyGiMaterialMap& b) {
  // The same pointer, or null on both sides, settles it without a look at the content; null
  // against a texture is unequal.
  const bool sameTexture =
      a.texture_ == b.texture_ || (a.texture_ && b.texture_ && a.texture_->equals(*b.texture_));
  return sameTexture && a.source_ == b.source_ && a.blendFactor_ == b.blendFactor_ && a.mapper_ == b.mapper_;
}
