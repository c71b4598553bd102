#include "materials/material_palettes_command.h"

CMaterialESWCommand* materialPalettesCommand = nullptr;

void deleteMaterialPalettesCommand() {
  delete materialPalettesCommand;
  materialPalettesCommand = nullptr;
}
