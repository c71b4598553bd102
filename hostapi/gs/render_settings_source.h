#pragma once
// The quality a render settings object asks of the renderer. The drawing's render settings class
// implements it; a settings object that does not (or none) renders at the default quality, level 5.
#include "hostapi/korb_api.h"

struct NyGsRenderQuality {
  enum Target : int { kByLevel = 0, kByTime = 1 };
  Target target = kByLevel;
  int level = 5;    // by level: 1 gives one sample a pixel, higher levels more (up to 64)
  int minutes = 1;  // by time: the time chooses the samples; the renderer does not watch the clock
};

class KORB_API NyGsRenderSettingsSource {
 public:
  virtual ~NyGsRenderSettingsSource();
  virtual NyGsRenderQuality renderQuality() const = 0;
};
