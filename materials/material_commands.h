#pragma once
// Material commands.

// Also run after a migration of the material exchange.
void openMaterialBrowser();
void cmdMaterialsOpen();
void cmdMaterialsClose();
void cmdMatEditorOpen();
void cmdMatEditorClose();
void cmdMigrateMaterials();
void cmdMaterialAttach();
void cmdMaterialMap();
void cmdMaterialAssign();
