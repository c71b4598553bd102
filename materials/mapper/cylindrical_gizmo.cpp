/*
 * Turns a mapping matrix into an editable cylinder, changes its height as the top grip is dragged,
 * and writes it back as a mapper transform. As with the box gizmo, fitted_ is the reference,
 * saved_ the start of a drag and current_ the shape drawn and applied. Only the height is
 * editable: the radius comes from the fitted frame and never enters the transform. A cylinder's
 * origin is its centre, while a mapper's matrix has its origin at the centre of the bottom.
 */
#include "materials/mapper/cylindrical_gizmo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostapi/db/solid3d.h"
#include "materials/mapper/gizmo_projection.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_state.h"

namespace {

constexpr double kCollapsedHeight = 1e-6;
// Tied to the 45 degree step in draw: eight steps make one full turn.
constexpr int kAxisLines = 8;

// The vector turned about Z by the angle.
NyGeVector3d turnedAboutZ(const NyGeVector3d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

Korb::ErrorStatus GizmoCylinder::extents(NyDbExtents& extents) const {
  NyDb3dSolid cylinder;
  // Equal radii at the base and the top make the frustum a straight cylinder.
  if (const Korb::ErrorStatus es = cylinder.createFrustum(height, radius, radius, radius); es != Korb::eOk)
    return es;
  if (const Korb::ErrorStatus es =
          cylinder.transformBy(NyGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis));
      es != Korb::eOk)
    return es;
  return cylinder.getGeomExtents(extents);
}

void GizmoCylinder::assign(const GizmoBaseShape& other) {
  if (const auto* cylinder = dynamic_cast<const GizmoCylinder*>(&other)) *this = *cylinder;
}

// The two cases read the matrix origin differently. A fitted frame starts at a box corner, so half
// of all three edges leads to the centre, and edges of 4 and 2 give radius 2. A mapper's matrix
// starts on the axis, so only half of Z is added: a Z of length 0.5 over a fitted height of 10
// gives height 5 and a centre 2.5 above the origin.
GizmoCylinder NyGzCylindricalImp::cylinderOfMatrix(const NyGeMatrix3d& matrix, const GizmoCylinder* fitted) {
  NyGePoint3d o;
  NyGeVector3d x, y, z;
  matrix.getCoordSystem(o, x, y, z);
  GizmoCylinder cylinder;
  if (fitted == nullptr) {
    cylinder.origin = o + (x + y + z) * 0.5;
    cylinder.radius = std::max(x.length(), y.length()) / 2;
  } else {
    z = z * fitted->height;
    cylinder.origin = o + z * 0.5;
    cylinder.radius = fitted->radius;
  }
  cylinder.height = z.length();
  cylinder.xAxis = x.normal();
  cylinder.yAxis = y.normal();
  cylinder.zAxis = z.normal();
  return cylinder;
}

// fitted_ comes first because the mapper's cylinder takes its radius and height scale from it.
void NyGzCylindricalImp::setShapesFromMatrix(const NyGeMatrix3d* mapperTransform,
                                             const NyGeMatrix3d& objectsFrame) {
  fitted_ = cylinderOfMatrix(objectsFrame, nullptr);
  current_ = mapperTransform != nullptr ? cylinderOfMatrix(*mapperTransform, &fitted_) : fitted_;
  saved_ = current_;
}

NyGeMatrix3d NyGzCylindricalImp::shapeTransform() const {
  // The radius stays out: the mapping wraps round the axis whatever the width.
  return NyGeMatrix3d::alignCoordSys(current_.basePoint(), current_.xAxis, current_.yAxis,
                                     current_.zAxis * sizeRatio(current_.height, fitted_.height));
}

void NyGzCylindricalImp::resetToFitted() {
  saved_ = fitted_;
  current_ = saved_;
  NyGzMaterialMapperImp::resetToFitted();
}

Korb::ErrorStatus NyGzCylindricalImp::liveApply() {
  return applyLiveMapping(kMappingCylindrical, shapeTransform());
}

// Works from saved_, so the delta is the whole drag so far. The projection leaves only movement
// along the cylinder's Z.
void NyGzCylindricalImp::dragGrip(const NyGeVector3d& delta, const NyGeVector3d& view) {
  if (hotId() != kTopGrip) return;
  const NyGeVector3d d = orthogonalOntoPlane(projectOntoPlane(delta, current_.yAxis, view), current_.xAxis);
  // Half the drag for the centre and all of it for the height keep the bottom fixed: from height
  // 10, a drag of +4 raises the centre by 2 and gives height 14. A drag of -12 would take the
  // centre below the bottom, so the cylinder collapses onto it instead.
  current_.origin = saved_.origin + d * 0.5;
  const NyGePoint3d bottom = saved_.origin - saved_.zAxis * (saved_.height / 2);
  if (withinRightAngle(current_.origin - bottom, saved_.zAxis)) {
    current_.height = (d + current_.zAxis * saved_.height).length();
  } else {
    current_.origin = bottom;
    current_.height = kCollapsedHeight;
  }
  liveApply();
  redrawOwner();
}

Korb::ErrorStatus NyGzCylindricalImp::drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id) {
  if (id != kTopGrip) return Korb::eInvalidInput;
  // Square to both the view and the axis, so the triangle's flat side follows the viewer round the
  // cylinder.
  const NyGeVector3d base = localViewDirection().crossProduct(NyGeVector3d::kZAxis()).normal();
  return drawGripTriangle(draw, point, id, base, NyGeVector3d::kZAxis());
}

void NyGzCylindricalImp::draw(NyGiViewportDraw* draw) {
  drawFrame(draw, current_.basePoint(), true, [this](NyGiViewportDraw* context, const NyGeMatrix3d& frame) {
    const double r = current_.radius, h = current_.height;
    const NyGePoint3d topCentre{0, 0, h / 2};
    drawGrip(context, topCentre, kTopGrip);
    NyGiSubEntityTraits* traits = context->subEntityTraits();
    NyGiViewportGeometry* geometry = context->geometry();
    traits->setSelectionMarker(0);
    traits->setTrueColor(accentColor_);
    geometry->circle(topCentre, r, NyGeVector3d::kZAxis());
    // The seam at -22.5 degrees from Y in the accent colour, then a line every 45 degrees.
    NyGeVector3d spoke = turnedAboutZ(NyGeVector3d::kYAxis() * r, -std::numbers::pi / 8);
    for (int line = 0; line < kAxisLines; ++line) {
      if (line == 1) traits->setTrueColor(edgeColor_);
      if (line > 0) spoke = turnedAboutZ(spoke, std::numbers::pi / 4);
      const NyGePoint3d edge[2] = {NyGePoint3d{spoke.x, spoke.y, h / 2},
                                   NyGePoint3d{spoke.x, spoke.y, -h / 2}};
      geometry->polyline(2, edge);
    }
    geometry->circle({0, 0, -h / 2}, r, NyGeVector3d::kZAxis());
    drawGrip(context, topCentre, kTopGrip);
    // Kept only in the initial state, so gripPoint returns the top from the last draw made in that
    // state.
    if (state() == &GzMatInitialState::instance()) top_ = frame * topCentre;
  });
}
