#pragma once
// The parts of a drawing material's channels: a colour with how it applies, and a map (where its
// texture comes from, how strongly it blends, and its own mapper, which scales and moves the texture
// within the object's mapping).
#include <memory>
#include <string>

#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/gi_material_color.h"
#include "hostapi/db/gi_texture.h"
#include "hostapi/korb_api.h"

class KORB_API NyGiMaterialMap {
 public:
  // kScene: no texture (the channel's colour or value alone); kFile: an image file; kProcedural: a
  // texture the host computes (wood, marble or a generic one).
  enum Source { kScene = 0, kFile = 1, kProcedural = 2 };

  // The null map: no texture, full blend, the default mapper.
  NyGiMaterialMap() = default;

  Source source() const { return source_; }
  void setSource(Source source) { source_ = source; }
  // The texture, or null. A map keeps its own copy; copies of a map share it, since it never
  // changes once set.
  const NyGiMaterialTexture* texture() const { return texture_.get(); }
  void setTexture(const NyGiMaterialTexture* texture);
  // The image file of a map whose texture is an image file texture, as the user gave it; empty
  // for any other. Setting a name gives the map an image file texture of it; the empty name takes
  // the texture away.
  const std::wstring& sourceFileName() const;
  void setSourceFileName(const std::wstring& fileName);
  double blendFactor() const { return blendFactor_; }
  void setBlendFactor(double factor) { blendFactor_ = factor; }
  const NyGiMapper& mapper() const { return mapper_; }
  void setMapper(const NyGiMapper& mapper) { mapper_ = mapper; }
  // A file map that names an image file.
  bool hasImageFile() const { return source_ == kFile && !sourceFileName().empty(); }
  friend KORB_API bool operator==(const NyGiMaterialMap& a, const NyGiMaterialMap& b);

 private:
  Source source_ = kScene;
  std::shared_ptr<const NyGiMaterialTexture> texture_;
  double blendFactor_ = 1.0;
  NyGiMapper mapper_;
};
