#pragma once
// Material commands.

void cmdMaterialsOpen();
void cmdMaterialsClose();
void cmdMatEditorOpen();
void cmdMatEditorClose();
void cmdMigrateMaterials();
void cmdMaterialAttach();
void cmdMaterialMap();
void cmdMaterialAssign();
