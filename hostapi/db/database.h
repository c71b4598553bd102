#pragma once
// PROVISIONAL until the drawing database lands.
#include "hostapi/korb_api.h"
class NyDbDatabase {
 public:
  bool hasRegisteredApplication(const wchar_t*) const { return false; }
};
class NyDbHostApplicationServices {
 public:
  NyDbDatabase* workingDatabase() const { return nullptr; }
};
inline NyDbHostApplicationServices* nydbHostApplicationServices() {
  static NyDbHostApplicationServices services;
  return &services;
}
