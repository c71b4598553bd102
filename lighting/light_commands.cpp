#include "lighting/light_commands.h"

#include "core/command_placeholder.h"

// Not offered by this build yet.
void LightListCommand() {
  printCommandNotAvailable(L"LIGHTLIST");
}
void LightListCloseCommand() {
  printCommandNotAvailable(L"LIGHTLISTCLOSE");
}
void ConvertOldLightsCommand() {
  printCommandNotAvailable(L"CONVERTOLDLIGHTS");
}
