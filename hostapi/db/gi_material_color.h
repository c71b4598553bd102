#pragma once
// A colour of a material's channel and how it applies.
#include "hostapi/db/cm_entity_color.h"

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
