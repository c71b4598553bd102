#pragma once
// Keys pressed by a script: the key goes down and up at the window that has the focus (else at the
// host's main window), through the host's message loop, so that message filters see it first.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// The virtual key of "F1" to "F12" (in any case); false for any other name.
KORB_API bool keyFromName(const std::wstring& name, UINT& virtualKey);
KORB_API void pressKey(UINT virtualKey);
// pressKey of the named key; false (nothing pressed) for an unknown name.
KORB_API bool pressScriptKey(const std::wstring& name);

}  // namespace Korb
