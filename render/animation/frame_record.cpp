/*
 * Copies a graphics view's camera, target, up vector and field size into a plain record by value,
 * so later changes to the view do not alter it.
 */
#include "render/animation/frame_record.h"

#include "hostapi/gs/gs_view.h"

namespace {

void copyXyz(double x, double y, double z, double (&xyz)[3]) {
  xyz[0] = x;
  xyz[1] = y;
  xyz[2] = z;
}

}  // namespace

AnimationFrameRecord frameRecordOf(const NyGsView& view) {
  // The empty braces zero whatever is not assigned below.
  AnimationFrameRecord record{};
  const NyGePoint3d camera = view.position();
  const NyGePoint3d target = view.target();
  const NyGeVector3d up = view.upVector();
  copyXyz(camera.x, camera.y, camera.z, record.camera);
  copyXyz(target.x, target.y, target.z, record.target);
  copyXyz(up.x, up.y, up.z, record.up);
  record.fieldHeight = view.fieldHeight();
  record.fieldWidth = view.fieldWidth();
  return record;
}
