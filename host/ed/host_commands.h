#pragma once
#include "hostapi/korb_api.h"

namespace Korb {
// NEW, OPEN, SAVEAS, SETVAR, LOADMODULE, UNLOADMODULE, MODULES, COMMANDS and QUIT.
KORB_API void registerHostCommands();
// BACKGROUND: the module's background dialog for the current viewport.
void backgroundCommand();
}  // namespace Korb
