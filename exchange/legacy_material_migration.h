#pragma once
// The one-time migration of the tool palettes' legacy material tools into a generated material
// library: offered before the material browser first opens, run by MIGRATEMATERIALS and the export.
#include <string>

#include "hostapi/korb_api.h"

class GroupNames;
class NyDbDatabase;
class NyTcCatalogItem;
class NyTcTool;

// Sets up the material user interface, then migrates once (migrateLegacyMaterialsOnce's answer).
KORB_EXPORT int NyMtMigrateLegacyMaterials();

// 1, or the low byte of the conversion's answer: 0 only when the conversion ran and failed.
int migrateLegacyMaterialsOnce();
// With a flag: only looks for a legacy material tool, setting the flag when it finds one. Without:
// converts every one into an asset of a new library "<base> N.torvlib" in the roamable "Support"
// folder and prints the count. 0 when the tool palettes, a manager or the scheme's catalog sets are
// missing; 1 otherwise.
int migrateToolPaletteMaterials(bool* found);

// The steps of a pass, for the tests: the walk of one catalog item with the name of the group its
// tools go into (shared by the children of one item), and the conversion of one tool. True when
// the step went through; a tool that is not converted is left exactly as it was.
bool walkCatalogForMigration(NyTcCatalogItem* item, NyDbDatabase* side, std::wstring& paletteName,
                             GroupNames& groupNames, bool* found);
bool migrateMaterialTool(NyTcTool* tool, NyDbDatabase* side, std::wstring& paletteName,
                         GroupNames& groupNames, bool* found);
