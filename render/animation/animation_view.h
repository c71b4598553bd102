#pragma once
// The animation's view record applied to a graphics view, and one frame applied to the view record.
#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"

class NyGsView;
class NyDbAbstractViewTableRecord;

// 0 when the graphics view follows the view record; 1 for a null id, a view record that cannot be
// opened (nothing is set then) or a view direction of no length.
int ComputeAnimationView(const NyDbObjectId& viewId, NyGsView& view);

// The up direction of a view: the world Z axis (Y when looking along Z) made square to the direction
// and turned by the twist about the reversed direction; unit length.
NyGeVector3d animationUpVector(const NyGeVector3d& viewDirection, double twist);
// The field of a view record at its target: the 36 x 24 film frame at its lens length in
// perspective, else the record's width and height.
void animationViewField(const NyDbAbstractViewTableRecord& record, double& width, double& height);
