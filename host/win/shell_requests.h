#pragma once
// What was asked of the stand-in's shell. The stand-in never runs or opens anything: it writes the
// request down (also as the event "shell.<verb>:<file>") and answers success.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

struct ShellRequest {
  HWND owner = nullptr;
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  std::wstring directory;
  int showCommand = 0;
};

KORB_API std::vector<ShellRequest> shellRequests();
KORB_API void clearShellRequests();

}  // namespace Korb
