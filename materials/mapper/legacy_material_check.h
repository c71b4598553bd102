#pragma once
// Whether a selection uses a material of legacy type 20, which switches the gizmo's prompts and menu.
#include "hostapi/db/resbuf.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/status.h"

class NyDbEntity;

// eLegacyMaterialFound with the flag set for such a material; a material that cannot be opened
// counts as none.
Korb::ErrorStatus isLegacyMaterialOfEntity(bool& legacy, const NyDbEntity* entity, bool skip);
Korb::ErrorStatus isLegacyMaterialOfFace(bool& legacy, const NyDbEntity* entity, const NyDbSubentId& face);
// Stops at the first legacy material.
Korb::ErrorStatus hasLegacyMaterialInSelection(const ads_name set, bool& legacy);
