#pragma once
// The camera of a graphics view, as its callers set it: from a view record of the drawing, or from a
// position, a target, an up vector and a field. It gives the renderer's view parameters for a frame.
#include "host/gs/raycast/render_camera.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"

class NyDbAbstractViewTableRecord;
class NyDbViewport;

namespace Korb::Gs {

struct ViewCamera {
  NyGePoint3d position{0, 0, 1};
  NyGePoint3d target;
  NyGeVector3d up{0, 1, 0};
  double fieldWidth = 1;
  double fieldHeight = 1;
  bool perspective = false;
  // Perspective views copied from a view record keep its lens length (millimetres of a 35 mm
  // camera); 0 takes the angle from the field.
  double lensLength = 0;

  Render::ViewParameters parameters(int imageWidth, int imageHeight) const;
};

// Up for a view along the direction: the Z axis made square to it, or Y when it looks along Z.
NyGeVector3d upForDirection(const NyGeVector3d& viewDirection);
// The camera of a view record. A perspective view's field is the 36 x 24 mm film frame at the
// target's distance.
ViewCamera cameraOfViewRecord(const NyDbAbstractViewTableRecord& record);
// The camera of a layout viewport: its view of model space, the field shaped as the viewport.
ViewCamera cameraOfLayoutViewport(const NyDbViewport& viewport);
// The camera of a viewport table record or a layout viewport by id; false when it is neither.
bool cameraOfViewportId(const NyDbObjectId& viewportId, ViewCamera& camera);

}  // namespace Korb::Gs
