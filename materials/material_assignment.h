#pragma once
// Putting one drawing material (or the ByLayer one) on objects and single faces, with an undo of the
// running command's assignments: the MATERIALASSIGN prompt loop, the pick-first path and the drop.
#include <string>

#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/subent_id.h"

// How a selection came: the pick-first set, the prompt, or a drop at a point.
enum MaterialAssignMode : int { kAssignPickFirst = 0, kAssignPrompted = 1, kAssignDropped = 2 };

void applyMaterialToObjects(std::wstring name, bool apply);
void promptObjectsForMaterial(bool apply);
resbuf* undoAssignmentCallback(const wchar_t* keyword);
void assignMaterialToSelectionSet(const ads_name set, std::wstring name, int mode, bool apply, bool faces,
                                  const NyGePoint3d& pickPoint);
void reportAssignmentCount(int count, int mode);
void recordAssignment(const NyDbObjectId& objectId, const NyDbSubentId& subentId,
                      const NyDbObjectId& previousMaterialId);
// 2 nothing to undo; 0 the document cannot be locked, or records remain; 1 the last record was undone.
int undoLastAssignment();
// The drop on the drawing view at a pixel (window pixels, y down): what lies under it takes the
// material, only the topmost face under it with Ctrl held. 1 when something was selected, else 0.
int applyMaterialAtScreenPoint(std::wstring name, const int pixel[2]);
// How many assignments the running command could still undo.
std::size_t assignmentRecordCount();
