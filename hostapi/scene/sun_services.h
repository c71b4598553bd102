#pragma once
// The scene object enabler's sun services: a module installs the host that knows the active sun.
#include "hostapi/korb_api.h"

class NyDbObjectId;

class KORB_API INySunHost {
 public:
  virtual int getActiveSun(NyDbObjectId& sunId, bool create) = 0;
  virtual ~INySunHost();
};

class KORB_API NySunServices {
 public:
  // Answers the host installed before.
  static INySunHost* setHost(INySunHost* host);
  static INySunHost* host();
};
