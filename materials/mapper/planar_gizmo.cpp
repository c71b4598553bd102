/*
 * Holds a planar mapping as a rectangle, draws it with four corner grips and turns a grip drag
 * into a new mapper transform. Three rectangles work together: fitted_ comes from the objects'
 * frame and sets the scale, saved_ is the shape a drag starts from, and current_ is the one drawn
 * and applied. setShapesFromMatrix must fill them before shapeTransform is used, because the
 * transform relates the sizes of current_ to those of fitted_.
 */
#include "materials/mapper/planar_gizmo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/host_helpers.h"
#include "materials/mapper/gizmo_projection.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_state.h"

namespace {

constexpr double kCollapsedSize = 1e-6;

struct CornerRow {
  long id;
  double sx;
  double sy;
  NyGeVector3d outward;
  NyGeVector3d edge1;
  NyGeVector3d edge2;
};

// Rows run counter-clockwise from the lower left corner, in the same order as the points in draw
// and the slots of grips_, so these must change together. edge1 and edge2 point from the corner
// along its two sides.
const CornerRow kCorners[] = {
    {1001, -1, -1, {-1, -1, 0}, {0, 1, 0}, {1, 0, 0}},
    {1002, +1, -1, {1, -1, 0}, {-1, 0, 0}, {0, 1, 0}},
    {1003, +1, +1, {1, 1, 0}, {0, -1, 0}, {-1, 0, 0}},
    {1004, -1, +1, {-1, 1, 0}, {1, 0, 0}, {0, -1, 0}},
};

const CornerRow* cornerRow(long id) {
  for (const CornerRow& row : kCorners)
    if (row.id == id) return &row;
  return nullptr;
}

bool perpendicular(const NyGeVector3d& a, const NyGeVector3d& b) {
  return std::abs(a.normal().dotProduct(b.normal())) <= NyGeContext::gTol.equalVector;
}

}  // namespace

NyGePoint3d GizmoRect::corner(long id) const {
  const CornerRow* row = cornerRow(id);
  if (row == nullptr) return origin;
  return origin + xAxis * (row->sx * width / 2) + yAxis * (row->sy * height / 2);
}

NyGePoint3d GizmoRect::basePoint() const {
  return corner(1001);
}

Korb::ErrorStatus GizmoRect::extents(NyDbExtents& extents) const {
  extents = NyDbExtents();
  for (const CornerRow& row : kCorners) extents.addPoint(corner(row.id));
  return Korb::eOk;
}

void GizmoRect::assign(const GizmoBaseShape& other) {
  if (const auto* rect = dynamic_cast<const GizmoRect*>(&other)) *this = *rect;
}

GizmoRect NyGzPlanarImp::rectOfMatrix(const NyGeMatrix3d& matrix, const GizmoRect* fitted) {
  NyGePoint3d o;
  NyGeVector3d x, y, z;
  matrix.getCoordSystem(o, x, y, z);
  if (fitted != nullptr) {
    x = x * fitted->width;
    y = y * fitted->height;
  }
  GizmoRect rect;
  // The matrix has its origin at a corner, the rectangle at its centre. X of length 4 and Y of
  // length 2 put the centre at (2, 1) from that origin, and corner 1001 falls back on it.
  rect.origin = o + (x + y) * 0.5;
  rect.width = x.length();
  rect.height = y.length();
  rect.xAxis = x.normal();
  rect.yAxis = y.normal();
  rect.zAxis = z.normal();
  return rect;
}

void NyGzPlanarImp::setShapesFromMatrix(const NyGeMatrix3d* mapperTransform,
                                        const NyGeMatrix3d& objectsFrame) {
  fitted_ = rectOfMatrix(objectsFrame, nullptr);
  // fitted_ comes first, as a mapper's axes are multiplied by its sizes: an X axis of length 0.5
  // over a fitted width of 4 gives a width of 2.
  current_ = mapperTransform != nullptr ? rectOfMatrix(*mapperTransform, &fitted_) : fitted_;
  saved_ = current_;
}

NyGeMatrix3d NyGzPlanarImp::shapeTransform() const {
  return NyGeMatrix3d::alignCoordSys(
      current_.basePoint(), current_.xAxis * sizeRatio(current_.width, fitted_.width),
      current_.yAxis * sizeRatio(current_.height, fitted_.height), current_.zAxis);
}

NyGePoint3d NyGzPlanarImp::gripPoint(long id) const {
  return isGripId(id) ? grips_[static_cast<std::size_t>(id - kFirstGrip)] : NyGePoint3d::kOrigin();
}

void NyGzPlanarImp::resetToFitted() {
  saved_ = fitted_;
  current_ = saved_;
  NyGzMaterialMapperImp::resetToFitted();
}

Korb::ErrorStatus NyGzPlanarImp::liveApply() {
  return applyLiveMapping(kMappingPlanar, shapeTransform());
}

void NyGzPlanarImp::dragGrip(const NyGeVector3d& delta, const NyGeVector3d& view) {
  const CornerRow* row = cornerRow(hotId());
  if (row == nullptr) return;
  const NyGePoint3d c = saved_.origin;
  const NyGeVector3d &x = saved_.xAxis, &y = saved_.yAxis, &z = saved_.zAxis;
  const double w = saved_.width, h = saved_.height, sx = row->sx, sy = row->sy;
  // Seen edge-on, the line of sight runs parallel to the plane and cannot carry the drag into it,
  // so the drag is projected along the normal instead.
  NyGeVector3d d = perpendicular(view, z) ? orthogonalOntoPlane(delta, z) : projectOntoPlane(delta, z, view);
  if (getIntSysVar(L"ORTHOMODE") == 1 && d.length() > 0) {
    // Only the width or only the height, by whichever axis the drag is nearer to.
    const double theta = std::acos(std::clamp(d.normal().dotProduct(x), -1.0, 1.0));
    // A drag of (3, 1) lies about 18 degrees from X, so its Y part is dropped and only the width
    // changes.
    const bool alongX = theta < std::numbers::pi / 4 || theta > 3 * std::numbers::pi / 4;
    d = orthogonalOntoPlane(d, alongX ? y : x);
  }
  const NyGePoint3d oppositeX = c - x * (sx * w / 2);
  const NyGePoint3d oppositeY = c - y * (sy * h / 2);
  // The centre moves by half the drag and the size changes by all of it, which keeps the opposite
  // corner in place. Grip 1003 on a 4 by 2 rectangle centred at zero, dragged by (2, 0), gives
  // centre (1, 0) and width 6, so the left side stays at -2.
  current_.origin = c + d * 0.5;
  if (current_.height > kCollapsedSize) {
    if (withinRightAngle(current_.origin - oppositeX, x * sx)) {
      current_.width = orthogonalOntoPlane(d + x * (sx * w), y).length();
    } else {
      // Dragged past the opposite side, the width stops at a sliver instead of turning over, and
      // the centre goes back to that side. The test below then fails, so the height keeps its
      // value from the step before.
      current_.width = kCollapsedSize;
      current_.origin = oppositeX - y * (sy * (h / 2 - current_.height / 2));
    }
  }
  if (current_.width > kCollapsedSize) {
    if (withinRightAngle(current_.origin - oppositeY, y * sy)) {
      current_.height = orthogonalOntoPlane(d + y * (sy * h), x).length();
    } else {
      current_.height = kCollapsedSize;
      current_.origin = oppositeY - x * (sx * (w / 2 - current_.width / 2));
    }
  }
  liveApply();
  redrawOwner();
}

void NyGzPlanarImp::gripGlyph(const NyGePoint3d& point, long id, double size, NyGePoint3d (&glyph)[3]) {
  static const double a = double(std::sqrt(2.0f) / 2.0f);
  static const double b = double(std::sqrt(3.0f) / 2.0f) - 0.5;
  const CornerRow* row = cornerRow(id);
  if (row == nullptr) return;
  // The three points form an equilateral triangle with sides of length size: a is about 0.707 and
  // b about 0.366, so for size 1 the base is 1 and the height 0.5 + 0.366 = 0.866.
  glyph[0] = point + row->edge1 * (a * size);
  glyph[1] = point + row->outward.normal() * (b * size);
  glyph[2] = point + row->edge2 * (a * size);
}

Korb::ErrorStatus NyGzPlanarImp::drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id) {
  if (draw == nullptr || !isGripId(id)) return Korb::eInvalidInput;
  NyGePoint3d glyph[3];
  gripGlyph(point, id, gripSize(), glyph);
  return drawGripGlyph(draw, id, glyph);
}

NyGeMatrix3d NyGzPlanarImp::shapeFrame(const GizmoBaseShape& shape) const {
  if (perpendicular(viewDirection(), saved_.zAxis))
    return NyGeMatrix3d::alignCoordSys(shape.origin, shape.xAxis, shape.zAxis, shape.yAxis);
  return NyGzMaterialMapperImp::shapeFrame(shape);
}

void NyGzPlanarImp::draw(NyGiViewportDraw* draw) {
  drawFrame(draw, current_.basePoint(), false, [this](NyGiViewportDraw* context, const NyGeMatrix3d& frame) {
    const double hw = current_.width / 2, hh = current_.height / 2;
    const NyGePoint3d k[4] = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
    for (int i = 0; i < 4; ++i) drawGrip(context, k[i], kFirstGrip + i);
    NyGiSubEntityTraits* traits = context->subEntityTraits();
    traits->setSelectionMarker(0);
    traits->setTrueColor(edgeColor_);
    const NyGePoint3d first[3] = {k[0], k[1], k[2]};
    context->geometry()->polyline(3, first);
    traits->setTrueColor(accentColor_);
    const NyGePoint3d second[3] = {k[2], k[3], k[0]};
    context->geometry()->polyline(3, second);
    for (int i = 0; i < 4; ++i) drawGrip(context, k[i], kFirstGrip + i);
    // Grip points are recorded only in the initial state; in any other state gripPoint goes on
    // giving where the grips stood before.
    if (state() != &GzMatInitialState::instance()) return;
    for (std::size_t i = 0; i < 4; ++i) grips_[i] = frame * k[i];
  });
}
