#pragma once
// The module's one graphics-configuration reactor: when hardware acceleration comes on and the
// material library has no preview device yet, it gets one.
#include "hostapi/gs/gs_config.h"

class DovraneGsReactor : public NyGsConfigReactor {
 public:
  explicit DovraneGsReactor(bool hardwareAcceleration) : acceleration_(hardwareAcceleration) {}
  void onConfigChanged(bool hardwareAcceleration) override;
  bool acceleration() const { return acceleration_; }

 private:
  bool acceleration_;
};
