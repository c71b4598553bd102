#pragma once
// What the host's navigation dialogs remember between runs, by settings root key and dialog name:
// the folder and the filter last confirmed. Kept in the user profile folder.
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

struct NavDialogMemory {
  std::wstring folder;
  int filterIndex = 0;
};

KORB_API bool recallNavDialog(const std::wstring& rootKey, const std::wstring& dialogName,
                              NavDialogMemory& memory);
KORB_API void rememberNavDialog(const std::wstring& rootKey, const std::wstring& dialogName,
                                const NavDialogMemory& memory);
KORB_API void forgetNavDialogs();

}  // namespace Korb
