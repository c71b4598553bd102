#include "materials/material_commands.h"

#include "core/command_placeholder.h"

// Not offered by this build yet.
void cmdMaterialsOpen() { printCommandNotAvailable(L"MATERIALS"); }
void cmdMaterialsClose() { printCommandNotAvailable(L"MATERIALSCLOSE"); }
void cmdMatEditorOpen() { printCommandNotAvailable(L"MATEDITOROPEN"); }
void cmdMatEditorClose() { printCommandNotAvailable(L"MATEDITORCLOSE"); }
void cmdMigrateMaterials() { printCommandNotAvailable(L"MIGRATEMATERIALS"); }
void cmdMaterialAttach() { printCommandNotAvailable(L"MATERIALATTACH"); }
void cmdMaterialMap() { printCommandNotAvailable(L"MATERIALMAP"); }
