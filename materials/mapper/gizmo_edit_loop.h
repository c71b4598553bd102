#pragma once
// MATERIALMAP's edit of a mapping on screen: the gizmo started on the selection, the point prompt
// that waits while the gizmo is dragged, its keywords, and the refit of the gizmo to the objects.
#include "hostapi/db/resbuf.h"
#include "hostapi/status.h"

// 1 to ask for the type again, 2 when editing ended, 0 when input failed, -1 when no gizmo started.
int EditMappingWithGizmo(const ads_name set);
// The command's edit mode into the active gizmo.
void applyEditModeToGizmo();
// Refits the mapping and the gizmo to the objects; eNoActiveGizmo without an active gizmo.
Korb::ErrorStatus FitMappingToObjects();
