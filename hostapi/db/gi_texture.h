#pragma once
// The textures a material map can carry: an image file, the host's own wood and marble, and a
// generic procedural texture described wholly by its definition. Their runtime classes tell the kinds
// apart.
#include <memory>
#include <string>

#include "hostapi/db/gi_material_color.h"
#include "hostapi/db/gi_variant.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyGiMaterialTexture : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyGiMaterialTexture);
  ~NyGiMaterialTexture() override = default;
  virtual std::unique_ptr<NyGiMaterialTexture> clone() const = 0;
  // Same kind and same values.
  virtual bool equals(const NyGiMaterialTexture& other) const = 0;
};

class KORB_API NyGiImageFileTexture : public NyGiMaterialTexture {
 public:
  NYRX_DECLARE_MEMBERS(NyGiImageFileTexture);
  NyGiImageFileTexture() = default;
  explicit NyGiImageFileTexture(std::wstring fileName) : fileName_(std::move(fileName)) {}
  // As the user gave it: a full path or a bare name that the host's texture search finds.
  const std::wstring& sourceFileName() const { return fileName_; }
  void setSourceFileName(const std::wstring& fileName) { fileName_ = fileName; }
  std::unique_ptr<NyGiMaterialTexture> clone() const override;
  bool equals(const NyGiMaterialTexture& other) const override;

 private:
  std::wstring fileName_;
};

// Rings round the z axis of the mapping, roughened along and across the grain.
class KORB_API NyGiWoodTexture : public NyGiMaterialTexture {
 public:
  NYRX_DECLARE_MEMBERS(NyGiWoodTexture);
  NyGiWoodTexture() = default;
  const NyGiMaterialColor& color1() const { return color1_; }
  void setColor1(const NyGiMaterialColor& color) { color1_ = color; }
  const NyGiMaterialColor& color2() const { return color2_; }
  void setColor2(const NyGiMaterialColor& color) { color2_ = color; }
  double radialNoise() const { return radialNoise_; }
  void setRadialNoise(double value) { radialNoise_ = value; }
  double axialNoise() const { return axialNoise_; }
  void setAxialNoise(double value) { axialNoise_ = value; }
  // The width of one ring, in the mapping's units.
  double grainThickness() const { return grainThickness_; }
  void setGrainThickness(double value) { grainThickness_ = value; }
  std::unique_ptr<NyGiMaterialTexture> clone() const override;
  bool equals(const NyGiMaterialTexture& other) const override;

 private:
  NyGiMaterialColor color1_, color2_;
  double radialNoise_ = 0, axialNoise_ = 0, grainThickness_ = 0;
};

// Veins of one colour through stone of another, spaced and as wide as given.
class KORB_API NyGiMarbleTexture : public NyGiMaterialTexture {
 public:
  NYRX_DECLARE_MEMBERS(NyGiMarbleTexture);
  NyGiMarbleTexture() = default;
  const NyGiMaterialColor& stoneColor() const { return stoneColor_; }
  void setStoneColor(const NyGiMaterialColor& color) { stoneColor_ = color; }
  const NyGiMaterialColor& veinColor() const { return veinColor_; }
  void setVeinColor(const NyGiMaterialColor& color) { veinColor_ = color; }
  double veinSpacing() const { return veinSpacing_; }
  void setVeinSpacing(double value) { veinSpacing_ = value; }
  double veinWidth() const { return veinWidth_; }
  void setVeinWidth(double value) { veinWidth_ = value; }
  std::unique_ptr<NyGiMaterialTexture> clone() const override;
  bool equals(const NyGiMaterialTexture& other) const override;

 private:
  NyGiMaterialColor stoneColor_, veinColor_;
  double veinSpacing_ = 0, veinWidth_ = 0;
};

// A procedural texture of any kind: everything about it is in its definition (a table).
class KORB_API NyGiGenericTexture : public NyGiMaterialTexture {
 public:
  NYRX_DECLARE_MEMBERS(NyGiGenericTexture);
  NyGiGenericTexture() = default;
  explicit NyGiGenericTexture(NyGiVariant definition) : definition_(std::move(definition)) {}
  const NyGiVariant& definition() const { return definition_; }
  void definition(NyGiVariant& out) const { out = definition_; }
  void setDefinition(const NyGiVariant& definition) { definition_ = definition; }
  std::unique_ptr<NyGiMaterialTexture> clone() const override;
  bool equals(const NyGiMaterialTexture& other) const override;

 private:
  NyGiVariant definition_;
};
