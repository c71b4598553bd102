#pragma once
// The one-time migration of the tool palettes' legacy material tools, offered before the material
// browser first opens, and the scan over the tool catalog that finds them.

// 1, or the low byte of the conversion's answer.
int migrateLegacyMaterialsOnce();
// With a flag: only scans, setting it when a legacy material tool is found. Without: converts them
// (which this build cannot do yet: it says so and changes nothing). 0 when a service is missing.
int migrateToolPaletteMaterials(bool* found);
// How many tools of the host's catalogs are legacy material tools (material tools whose data holds
// legacy material XML and no converted material).
int countLegacyMaterialTools();
