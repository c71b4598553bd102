#pragma once
// A visual style given to a view by value rather than as a style object of the drawing: its kind.
#include "hostapi/korb_api.h"

class KORB_API NyGiVisualStyle {
 public:
  // The kinds the graphics system knows; the stand-in shades every kind alike.
  enum Type : int { kFlat = 0, kGouraud = 1, kBasic = 5, kRealistic = 7, kConceptual = 8, kCustom = 9 };

  NyGiVisualStyle() = default;
  explicit NyGiVisualStyle(int type) : type_(type) {}
  int type() const { return type_; }
  void setType(int type) { type_ = type; }

 private:
  int type_ = kFlat;
};
