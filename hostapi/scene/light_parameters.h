#pragma once
// The shadow and attenuation parameters of a light, as values.

// How a light casts shadows: on or off, and shadows traced by rays (type 0) or cast through a
// shadow map (type 1) of a size in pixels and a softness.
class NyGiShadowParameters {
 public:
  enum ShadowType : int { kShadowsRayTraced = 0, kShadowMaps = 1 };

  bool shadowsOn() const { return on_; }
  void setShadowsOn(bool on) { on_ = on; }
  int shadowMapSize() const { return mapSize_; }
  void setShadowMapSize(int size) { mapSize_ = size; }
  int shadowMapSoftness() const { return softness_; }
  void setShadowMapSoftness(int softness) { softness_ = softness; }
  ShadowType shadowType() const { return type_; }
  void setShadowType(ShadowType type) { type_ = type; }
  friend bool operator==(const NyGiShadowParameters&, const NyGiShadowParameters&) = default;

 private:
  bool on_ = true;
  int mapSize_ = 256;
  int softness_ = 1;
  ShadowType type_ = kShadowsRayTraced;
};

// How a light weakens with distance: not at all, as the inverse of the distance or of its square;
// with limits, the light reaches only from the start limit to the end limit (drawing units).
class NyGiLightAttenuation {
 public:
  enum AttenuationType : int { kNone = 0, kInverseLinear = 1, kInverseSquare = 2 };

  AttenuationType attenuationType() const { return type_; }
  void setAttenuationType(AttenuationType type) { type_ = type; }
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use) { useLimits_ = use; }
  double startLimit() const { return start_; }
  double endLimit() const { return end_; }
  void setLimits(double start, double end) {
    start_ = start;
    end_ = end;
  }
  friend bool operator==(const NyGiLightAttenuation&, const NyGiLightAttenuation&) = default;

 private:
  AttenuationType type_ = kNone;
  bool useLimits_ = false;
  double start_ = 1;
  double end_ = 10;
};
