/*
 * Builds a ViewCamera from a view record or a layout viewport and hands it to the renderer as view
 * parameters. Both sources store a direction from the target towards the eye, so the position is
 * the target plus that direction, and its length is the viewing distance. The up vector is derived
 * from the direction alone.
 */
#include "host/gs/view_camera.h"

#include <cmath>

#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"

namespace Korb::Gs {
namespace {

Render::Vec3d toRender(const NyGeVector3d& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

Render::ViewParameters ViewCamera::parameters(int imageWidth, int imageHeight) const {
  Render::ViewParameters view;
  view.target = {target.x, target.y, target.z};
  view.viewDirection = toRender(position - target);
  view.up = toRender(up);
  view.perspective = perspective;
  // A parallel view passes 0, whatever lens length the camera holds.
  view.lensLength = perspective ? lensLength : 0;
  view.fieldWidth = fieldWidth;
  view.fieldHeight = fieldHeight;
  view.imageWidth = imageWidth;
  view.imageHeight = imageHeight;
  return view;
}

NyGeVector3d upForDirection(const NyGeVector3d& viewDirection) {
  const NyGeVector3d direction = viewDirection.normal();
  for (const NyGeVector3d axis : {NyGeVector3d::kZAxis(), NyGeVector3d::kYAxis()}) {
    // Removes the part of the axis that lies along the view. For a direction of (1, 0, 1) the Z
    // axis leaves (-0.5, 0, 0.5), which is then brought to unit length.
    const NyGeVector3d square = axis - direction * axis.dotProduct(direction);
    // Looking along Z leaves almost nothing of the Z axis, and normalizing that remainder would
    // give a random up; the loop goes on to Y.
    if (square.length() > 1e-9) return square.normal();
  }
  return NyGeVector3d::kYAxis();
}

ViewCamera cameraOfViewRecord(const NyDbAbstractViewTableRecord& record) {
  ViewCamera camera;
  camera.target = record.target();
  camera.position = record.target() + record.viewDirection();
  camera.up = upForDirection(record.viewDirection());
  camera.perspective = record.perspectiveEnabled();
  if (camera.perspective) {
    const double distance = record.viewDirection().length();
    camera.lensLength = record.lensLength();
    // Similar triangles scale the film frame to the target's distance: at distance 100 a 50 mm
    // lens sees 72 x 48 units.
    camera.fieldWidth = distance * 36.0 / record.lensLength();
    camera.fieldHeight = distance * 24.0 / record.lensLength();
  } else {
    camera.fieldWidth = record.width();
    camera.fieldHeight = record.height();
  }
  return camera;
}

ViewCamera cameraOfLayoutViewport(const NyDbViewport& viewport) {
  ViewCamera camera;
  camera.target = viewport.viewTarget();
  camera.position = viewport.viewTarget() + viewport.viewDirection();
  camera.up = upForDirection(viewport.viewDirection());
  camera.perspective = viewport.isPerspectiveOn();
  const double aspect = viewport.width() / viewport.height();
  if (camera.perspective) {
    const double distance = viewport.viewDirection().length();
    camera.lensLength = viewport.lensLength();
    camera.fieldWidth = distance * 36.0 / viewport.lensLength();
    camera.fieldHeight = distance * 24.0 / viewport.lensLength();
  } else {
    camera.fieldHeight = viewport.viewHeight();
    // A viewport gives only its view height, so the width follows from its shape: 300 x 200 with a
    // view height of 10 gives 15.
    camera.fieldWidth = viewport.viewHeight() * aspect;
  }
  return camera;
}

// The camera is written only on success; on false the caller's values stand.
bool cameraOfViewportId(const NyDbObjectId& viewportId, ViewCamera& camera) {
  NyDbObjectPointer<NyDbObject> object(viewportId, NyDb::kForRead);
  if (object.openStatus() != Korb::eOk) return false;
  if (const auto* record = NyDbAbstractViewTableRecord::cast(object.object())) {
    camera = cameraOfViewRecord(*record);
    return true;
  }
  if (const auto* viewport = NyDbViewport::cast(object.object())) {
    camera = cameraOfLayoutViewport(*viewport);
    return true;
  }
  return false;
}

}  // namespace Korb::Gs
