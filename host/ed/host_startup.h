#pragma once
// Starting and stopping the stand-in host: its registries, services and built-in commands.
#include "hostapi/korb_api.h"

namespace Korb {

// Makes the system registry's entries ("NyEditor", "DynamicLinker", "ServiceDictionary",
// "KORB_REGISTERED_COMMANDS", "NyGzService") and the host's own commands. Safe to call again.
KORB_API void startHost();
// Unloads every module and closes every document.
KORB_API void stopHost();

}  // namespace Korb
