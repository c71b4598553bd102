#pragma once
// Where the host keeps its environment settings and hide-warning mask. The stand-in keeps them in
// memory for the session (names compared as given); resetHost forgets them.
#include <map>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API EnvironmentSettings {
 public:
  static EnvironmentSettings& instance();
  std::map<std::wstring, std::wstring>& values() { return values_; }
  unsigned hideWarningMask() const { return hideWarningMask_; }
  void setHideWarningMask(unsigned mask) { hideWarningMask_ = mask; }
  void clear();

 private:
  std::map<std::wstring, std::wstring> values_;
  unsigned hideWarningMask_ = 0;
};

}  // namespace Korb
