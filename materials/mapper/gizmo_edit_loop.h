#pragma once
// MATERIALMAP's edit of a mapping on screen: the gizmo started on the selection, the point prompt
// that waits while the gizmo is dragged, its keywords, and the refit of the gizmo to the objects.
#include "hostapi/db/resbuf.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/status.h"

// 1 to ask for the type again, 2 when editing ended, 0 when input failed, -1 when no gizmo started.
int EditMappingWithGizmo(const ads_name set);
// The command's edit mode into the active gizmo.
void applyEditModeToGizmo();
// Refits the mapping and the gizmo to the objects; eNoActiveGizmo without an active gizmo.
Korb::ErrorStatus FitMappingToObjects();
// The edit's window-message filter: a right click in the drawing view while a gizmo is active opens
// the gizmo's menu (Move, Rotate, Reset, and Fit for legacy materials). False always: the host goes
// on with the click.
bool ShowGizmoContextMenu(MSG* message);
