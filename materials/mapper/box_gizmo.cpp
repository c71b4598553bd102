/*
 * Turns a mapping matrix into an editable box, moves its faces as grips are dragged, and writes
 * the result back as a mapper transform. Three boxes carry the state: fitted_ is the reference for
 * sizes, saved_ is where a drag starts, and current_ is what is drawn and applied.
 * setShapesFromMatrix fills them, dragGrip recomputes current_ from saved_, and shapeTransform
 * expresses current_ relative to fitted_. A box's origin is its centre, while the matrices put
 * theirs at a corner, so boxOfMatrix and basePoint convert between the two.
 */
#include "materials/mapper/box_gizmo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "hostapi/db/solid3d.h"
#include "materials/mapper/gizmo_projection.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_state.h"

namespace {

// A face dragged past its opposite one leaves the box this thin rather than turned inside out.
constexpr double kCollapsedSize = 1e-6;
// The top grip is hidden when the view looks down (or up) the world Z axis within this angle.
constexpr double kTopGripHiddenAngle = std::numbers::pi / 20;

struct GripRow {
  long id;
  int axis;  // 0 X, 1 Y, 2 Z: the axis of the face it drags
  int side;  // -1 or +1
  NyGeVector3d outward;
  NyGeVector3d base;  // the top grip's base follows the view instead
};

// The ids must stay consecutive from kFirstGrip, because draw and gripPoint use id minus
// kFirstGrip as the index into grips_.
constexpr GripRow kGrips[] = {
    {1001, 0, -1, {-1, 0, 0}, {0, -1, 0}}, {1002, 1, -1, {0, -1, 0}, {-1, 0, 0}},
    {1003, 0, +1, {1, 0, 0}, {0, 1, 0}},   {1004, 1, +1, {0, 1, 0}, {-1, 0, 0}},
    {1005, 2, +1, {0, 0, 1}, {}},
};

const GripRow* gripRow(long id) {
  for (const GripRow& row : kGrips)
    if (row.id == id) return &row;
  return nullptr;
}

NyGeVector3d& axisOf(GizmoBox& box, int axis) {
  return axis == 0 ? box.xAxis : (axis == 1 ? box.yAxis : box.zAxis);
}
double& sizeOf(GizmoBox& box, int axis) {
  return axis == 0 ? box.sizeX : (axis == 1 ? box.sizeY : box.sizeZ);
}

}  // namespace

NyGePoint3d GizmoBox::basePoint() const {
  return origin - xAxis * (sizeX / 2) - yAxis * (sizeY / 2) - zAxis * (sizeZ / 2);
}

// Measures a temporary solid placed with its own origin at the box's centre. A failed step returns
// its status before the extents are asked for.
Korb::ErrorStatus GizmoBox::extents(NyDbExtents& extents) const {
  NyDb3dSolid box;
  if (const Korb::ErrorStatus es = box.createBox(sizeX, sizeY, sizeZ); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es = box.transformBy(NyGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis));
      es != Korb::eOk)
    return es;
  return box.getGeomExtents(extents);
}

// A shape of another type is ignored and leaves this box as it was.
void GizmoBox::assign(const GizmoBaseShape& other) {
  if (const auto* box = dynamic_cast<const GizmoBox*>(&other)) *this = *box;
}

// The matrix origin is a corner, so half of each edge is added to reach the centre: edges of 4, 2
// and 6 from (0,0,0) give the centre (2,1,3). With fitted given, the axis lengths are ratios: an X
// axis of length 1.5 over a fitted sizeX of 4 gives 6.
GizmoBox NyGzBoxImp::boxOfMatrix(const NyGeMatrix3d& matrix, const GizmoBox* fitted) {
  NyGePoint3d o;
  NyGeVector3d x, y, z;
  matrix.getCoordSystem(o, x, y, z);
  if (fitted != nullptr) {
    x = x * fitted->sizeX;
    y = y * fitted->sizeY;
    z = z * fitted->sizeZ;
  }
  GizmoBox box;
  box.origin = o + (x + y + z) * 0.5;
  box.sizeX = x.length();
  box.sizeY = y.length();
  box.sizeZ = z.length();
  box.xAxis = x.normal();
  box.yAxis = y.normal();
  box.zAxis = z.normal();
  return box;
}

// Side grips sit at the middle of the bottom edges, at -hz, not at the centres of their faces;
// only the top grip is centred on its face. An unknown id gives a default point.
NyGePoint3d NyGzBoxImp::localGripPoint(const GizmoBox& box, long id) {
  const double hx = box.sizeX / 2, hy = box.sizeY / 2, hz = box.sizeZ / 2;
  switch (id) {
    case 1001:
      return {-hx, 0, -hz};
    case 1002:
      return {0, -hy, -hz};
    case 1003:
      return {hx, 0, -hz};
    case 1004:
      return {0, hy, -hz};
    case 1005:
      return {0, 0, hz};
    default:
      return {};
  }
}

// fitted_ has to be set first, since reading a mapper's matrix scales by its sizes. Without a
// mapper transform all three boxes are equal.
void NyGzBoxImp::setShapesFromMatrix(const NyGeMatrix3d* mapperTransform, const NyGeMatrix3d& objectsFrame) {
  fitted_ = boxOfMatrix(objectsFrame, nullptr);
  current_ = mapperTransform != nullptr ? boxOfMatrix(*mapperTransform, &fitted_) : fitted_;
  saved_ = current_;
}

// The counterpart of boxOfMatrix with fitted given: a corner as origin, and axes whose lengths are
// ratios to the fitted sizes rather than sizes.
NyGeMatrix3d NyGzBoxImp::shapeTransform() const {
  return NyGeMatrix3d::alignCoordSys(current_.basePoint(),
                                     current_.xAxis * sizeRatio(current_.sizeX, fitted_.sizeX),
                                     current_.yAxis * sizeRatio(current_.sizeY, fitted_.sizeY),
                                     current_.zAxis * sizeRatio(current_.sizeZ, fitted_.sizeZ));
}

NyGePoint3d NyGzBoxImp::gripPoint(long id) const {
  return isGripId(id) ? grips_[static_cast<std::size_t>(id - kFirstGrip)] : NyGePoint3d::kOrigin();
}

void NyGzBoxImp::resetToFitted() {
  saved_ = fitted_;
  current_ = saved_;
  NyGzMaterialMapperImp::resetToFitted();
}

Korb::ErrorStatus NyGzBoxImp::liveApply() {
  return applyLiveMapping(kMappingBox, shapeTransform());
}

// The delta counts from saved_, not from the previous step, so repeated calls in one drag do not
// add up; commitShape makes the result the next start. An unknown hot grip changes nothing.
void NyGzBoxImp::dragGrip(const NyGeVector3d& delta, const NyGeVector3d& view) {
  const GripRow* row = gripRow(hotId());
  if (row == nullptr) return;
  const int a = row->axis;
  const double side = row->side;
  // Only the part of the drag along the face's axis counts.
  const NyGeVector3d planeNormal = a == 2 ? current_.yAxis : current_.zAxis;
  const NyGeVector3d across = a == 0 ? current_.yAxis : current_.xAxis;
  const NyGeVector3d d = orthogonalOntoPlane(projectOntoPlane(delta, planeNormal, view), across);

  const NyGeVector3d& savedAxis = axisOf(saved_, a);
  const double savedSize = sizeOf(saved_, a);
  // The centre moves by half the drag and the size by all of it, which keeps the opposite face
  // still. With size 4 centred on 0 and side +1, a drag of +2 gives centre 1 and size 6, so the
  // faces are at -2 and 4. A drag of -6 would put the centre at -3, beyond the opposite face at
  // -2, and the box collapses there.
  current_.origin = saved_.origin + d * 0.5;
  const NyGePoint3d opposite = saved_.origin - savedAxis * (side * savedSize / 2);
  if (withinRightAngle(current_.origin - opposite, savedAxis * side)) {
    sizeOf(current_, a) = (d + axisOf(current_, a) * (side * savedSize)).length();
  } else {
    current_.origin = opposite;
    sizeOf(current_, a) = kCollapsedSize;
  }
  liveApply();
  redrawOwner();
}

Korb::ErrorStatus NyGzBoxImp::drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id) {
  const GripRow* row = gripRow(id);
  if (row == nullptr) return Korb::eInvalidInput;
  if (id != 1005) return drawGripTriangle(draw, point, id, row->base, row->outward);
  // The clamp keeps a dot product rounded just past 1 from making acos return NaN, which would
  // fail both comparisons. A hidden grip still counts as eOk.
  const double angle =
      std::acos(std::clamp(viewDirection().normal().dotProduct(NyGeVector3d::kZAxis()), -1.0, 1.0));
  if (angle < kTopGripHiddenAngle || angle > std::numbers::pi - kTopGripHiddenAngle) return Korb::eOk;
  // Perpendicular to both the view and the box's Z, so the triangle turns about Z to face the
  // viewer.
  const NyGeVector3d base = -localViewDirection().crossProduct(NyGeVector3d::kZAxis()).normal();
  return drawGripTriangle(draw, point, id, base, row->outward);
}

void NyGzBoxImp::drawGrips(NyGiViewportDraw* draw) {
  for (const GripRow& row : kGrips) drawGrip(draw, localGripPoint(current_, row.id), row.id);
}

void NyGzBoxImp::draw(NyGiViewportDraw* draw) {
  drawFrame(draw, current_.basePoint(), true, [this](NyGiViewportDraw* context, const NyGeMatrix3d& frame) {
    drawGrips(context);
    NyGiSubEntityTraits* traits = context->subEntityTraits();
    NyGiViewportGeometry* geometry = context->geometry();
    traits->setSelectionMarker(0);
    traits->setTrueColor(edgeColor_);
    const double hx = current_.sizeX / 2, hy = current_.sizeY / 2, hz = current_.sizeZ / 2;
    for (const double z : {hz, -hz}) {
      const NyGePoint3d ring[5] = {{-hx, -hy, z}, {hx, -hy, z}, {hx, hy, z}, {-hx, hy, z}, {-hx, -hy, z}};
      geometry->polyline(5, ring);
    }
    for (const auto& [x, y] : {std::pair{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}) {
      const NyGePoint3d edge[2] = {{x, y, hz}, {x, y, -hz}};
      geometry->polyline(2, edge);
    }
    drawGrips(context);
    // Grip points are stored only in the initial state, so gripPoint keeps answering with those of
    // the last such draw while the gizmo is in another state.
    if (state() != &GzMatInitialState::instance()) return;
    for (const GripRow& row : kGrips)
      grips_[static_cast<std::size_t>(row.id - kFirstGrip)] = frame * localGripPoint(current_, row.id);
  });
}
