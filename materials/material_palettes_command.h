#pragma once
// The one owner of the material browser and material editor palettes, made by the first material
// command that opens a palette.

class CMaterialESWCommand {
 public:
  virtual ~CMaterialESWCommand() = default;
};

extern CMaterialESWCommand* materialPalettesCommand;

void deleteMaterialPalettesCommand();
