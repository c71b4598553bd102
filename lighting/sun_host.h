#pragma once
// The module's answer to the host's question for the active sun.
#include "hostapi/scene/sun_services.h"

class NySunHost : public INySunHost {
 public:
  NySunHost();
  ~NySunHost() override;
  int getActiveSun(NyDbObjectId& sunId, bool create) override;
};
