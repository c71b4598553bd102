/*
 * Carries a view record over to a graphics view: eye, target, up direction, field size, projection
 * and clipping. ComputeAnimationView checks the id, the record and the direction before it sets
 * anything, so a failure leaves the graphics view as it was. The up direction and the field are
 * worked out by functions of their own that change no view.
 */
#include "render/animation/animation_view.h"

#include <cmath>

#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/gs/gs_view.h"

namespace {

// The film frame of a 35 mm camera, in millimetres.
constexpr double kFilmWidth = 36.0;
constexpr double kFilmHeight = 24.0;

// Rodrigues' rotation of v about the unit axis.
NyGeVector3d rotated(const NyGeVector3d& v, const NyGeVector3d& axis, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return v * c + axis.crossProduct(v) * s + axis * (axis.dotProduct(v) * (1 - c));
}

}  // namespace

NyGeVector3d animationUpVector(const NyGeVector3d& viewDirection, double twist) {
  const NyGeVector3d direction = viewDirection.normal();
  const bool alongZ = std::abs(std::abs(direction.z) - 1.0) <= 1e-10;
  const NyGeVector3d world = alongZ ? NyGeVector3d::kYAxis() : NyGeVector3d::kZAxis();
  // Takes out the part of the world axis that lies along the direction. For (0.6,0,0.8) this
  // leaves (-0.48,0,0.36), which becomes (-0.8,0,0.6) at unit length. Looking along Z nothing
  // would be left to normalise, hence the Y axis there.
  const NyGeVector3d square = world - direction * direction.dotProduct(world);
  return rotated(square.normal(), -direction, twist).normal();
}

void animationViewField(const NyDbAbstractViewTableRecord& record, double& width, double& height) {
  if (!record.perspectiveEnabled()) {
    width = record.width();
    height = record.height();
    return;
  }
  // The field grows with the distance to the target: a 50 mm lens at distance 100 sees 72 wide and
  // 48 high.
  const double distance = record.viewDirection().length();
  const double lens = record.lensLength();
  width = 2 * distance * std::tan(std::atan(kFilmWidth / (2 * lens)));
  height = 2 * distance * std::tan(std::atan(kFilmHeight / (2 * lens)));
}

int ComputeAnimationView(const NyDbObjectId& viewId, NyGsView& view) {
  if (viewId.isNull()) {
    return 1;
  }
  NyDbObjectPointer<NyDbViewTableRecord> record(viewId, NyDb::kForRead);
  // A view record that cannot be read is a failure of the frame, not a view set.
  if (!record) {
    return 1;
  }
  const NyGeVector3d direction = record->viewDirection();
  if (direction.length() == 0) {
    return 1;
  }
  double width = 0;
  double height = 0;
  animationViewField(*record.object(), width, height);
  view.setView(record->target() + direction, record->target(),
               animationUpVector(direction, record->viewTwist()), width, height,
               record->perspectiveEnabled() ? NyGsView::kPerspective : NyGsView::kParallel);
  view.setEnableBackClip(record->backClipEnabled());
  view.setEnableFrontClip(record->frontClipEnabled());
  view.setBackClip(record->backClipDistance());
  view.setFrontClip(record->frontClipDistance());
  return 0;
}
