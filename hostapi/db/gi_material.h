#pragma once
// The parts of a drawing material's channels: a colour with how it applies, and a map (where its
// texture comes from, how strongly it blends, and its own mapper, which scales and moves the texture
// within the object's mapping).
#include <string>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/gi_mapper.h"

class NyGiMaterialColor {
 public:
  // kInherit: the object's colour shows; kOverride: this colour, scaled by the factor.
  enum Method { kInherit = 0, kOverride = 1 };

  constexpr NyGiMaterialColor() = default;
  NyGiMaterialColor(const NyCmEntityColor& color, Method method = kOverride, double factor = 1.0)
      : method_(method), factor_(factor), color_(color) {}

  Method method() const { return method_; }
  void setMethod(Method method) { method_ = method; }
  double factor() const { return factor_; }
  void setFactor(double factor) { factor_ = factor; }
  const NyCmEntityColor& color() const { return color_; }
  void setColor(const NyCmEntityColor& color) { color_ = color; }
  friend bool operator==(const NyGiMaterialColor&, const NyGiMaterialColor&) = default;

 private:
  Method method_ = kInherit;
  double factor_ = 1.0;
  NyCmEntityColor color_;
};

class NyGiMaterialMap {
 public:
  // kScene: no texture (the channel's colour or value alone); kFile: the image file named;
  // kProcedural: a texture the host computes (not rendered by the stand-in).
  enum Source { kScene = 0, kFile = 1, kProcedural = 2 };

  // The null map: no texture, full blend, the default mapper.
  NyGiMaterialMap() = default;

  Source source() const { return source_; }
  void setSource(Source source) { source_ = source; }
  // The image file of a file map, as the user gave it (a full path or a bare name that the host's
  // texture search finds).
  const std::wstring& sourceFileName() const { return fileName_; }
  void setSourceFileName(const std::wstring& fileName) { fileName_ = fileName; }
  double blendFactor() const { return blendFactor_; }
  void setBlendFactor(double factor) { blendFactor_ = factor; }
  const NyGiMapper& mapper() const { return mapper_; }
  void setMapper(const NyGiMapper& mapper) { mapper_ = mapper; }
  // A map that names an image file.
  bool hasImageFile() const { return source_ == kFile && !fileName_.empty(); }
  friend bool operator==(const NyGiMaterialMap&, const NyGiMaterialMap&) = default;

 private:
  Source source_ = kScene;
  std::wstring fileName_;
  double blendFactor_ = 1.0;
  NyGiMapper mapper_;
};
