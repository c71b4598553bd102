#include "host/vmtools/viewport_frame.h"

#include <cmath>

#include "hostapi/db/open_object.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"

namespace Korb::ViewTools {

namespace {

NyGePoint3d pointOf(const double (&xyz)[3]) {
  return {xyz[0], xyz[1], xyz[2]};
}
NyGeVector3d vectorOf(const double (&xyz)[3]) {
  return {xyz[0], xyz[1], xyz[2]};
}

// The up a view record has without a twist: the Z axis made square to the direction, or Y when it
// looks along Z.
NyGeVector3d untwistedUp(const NyGeVector3d& direction) {
  for (const NyGeVector3d axis : {NyGeVector3d::kZAxis(), NyGeVector3d::kYAxis()}) {
    const NyGeVector3d square = axis - direction * axis.dotProduct(direction);
    if (square.length() > 1e-9) return square.normal();
  }
  return NyGeVector3d::kYAxis();
}

// The angle about the reversed view direction from the untwisted up to the frame's up; 0 when the
// frame's up has no part square to the view.
double twistFor(const NyGeVector3d& direction, const NyGeVector3d& up) {
  const NyGeVector3d square = up - direction * up.dotProduct(direction);
  if (square.length() <= 1e-9) return 0.0;
  const NyGeVector3d from = untwistedUp(direction);
  const NyGeVector3d to = square.normal();
  const NyGeVector3d axis = direction * -1.0;
  return std::atan2(from.crossProduct(to).dotProduct(axis), from.dotProduct(to));
}

int currentViewportNumber() {
  NyVariableValue value;
  if (nyedGetVarValue(L"CVPORT", value) != 5100 || !std::holds_alternative<short>(value)) return 0;
  return std::get<short>(value);
}

}  // namespace

Korb::ErrorStatus setViewFromFrame(NyDbAbstractViewTableRecord& record, const AnimationFrameRecord& frame) {
  const NyGePoint3d camera = pointOf(frame.camera);
  const NyGePoint3d target = pointOf(frame.target);
  const NyGeVector3d direction = camera - target;
  const double distance = direction.length();
  const bool widthGiven = frame.fieldWidth > 0 && std::isfinite(frame.fieldWidth);
  const bool heightGiven = frame.fieldHeight > 0 && std::isfinite(frame.fieldHeight);
  if (!(distance > 0) || !std::isfinite(distance) || (!widthGiven && !heightGiven)) {
    return Korb::eInvalidInput;
  }
  // A 35 mm camera sees 36 x 24 mm of film; the lens that gives the field at the target's distance.
  const double lensLength =
      widthGiven ? distance * 36.0 / frame.fieldWidth : distance * 24.0 / frame.fieldHeight;
  const double width = widthGiven ? frame.fieldWidth : frame.fieldHeight * 1.5;
  const double height = heightGiven ? frame.fieldHeight : frame.fieldWidth / 1.5;
  record.setTarget(target);
  record.setViewDirection(direction);
  record.setLensLength(lensLength);
  record.setWidth(width);
  record.setHeight(height);
  record.setViewTwist(twistFor(direction.normal(), vectorOf(frame.up)));
  record.setPerspectiveEnabled(true);
  return Korb::eOk;
}

bool showFrameInCurrentViewport(const AnimationFrameRecord& frame) {
  const int viewport = currentViewportNumber();
  double fieldWidth = 0;
  double fieldHeight = 0;
  {
    NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(viewport), NyDb::kForWrite);
    if (record.openStatus() != Korb::eOk || setViewFromFrame(*record.object(), frame) != Korb::eOk) {
      return false;
    }
    fieldWidth = record.object()->width();
    fieldHeight = record.object()->height();
  }
  if (NyGsView* view = nygsGetCurrentGsView(viewport, false)) {
    view->setView(pointOf(frame.camera), pointOf(frame.target), vectorOf(frame.up), fieldWidth, fieldHeight,
                  NyGsView::kPerspective);
  }
  // A new view replaces any render shown in the viewport.
  nygsSetViewportRendered(viewport, false);
  nygsUpdateDrawingView();
  return true;
}

}  // namespace Korb::ViewTools
