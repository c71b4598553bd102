/*
 * Keeps three spheres for the spherical mapper gizmo: the one fitted to the objects, the one being
 * edited and the last committed one. setShapesFromMatrix fills all three and must run before
 * drawing or applying, since a GizmoSphere starts with radius 0. Edits go to current_; draw and
 * liveApply read that one, and commitShape copies it to saved_. The mapping gets its matrix from
 * the origin and unit axes, so the radius affects the drawing and the extents but not the matrix.
 */
#include "materials/mapper/spherical_gizmo.h"

#include <algorithm>
#include <numbers>

#include "hostapi/db/solid3d.h"
#include "materials/mapper/mapper_state.h"

// The solid is built around the origin and then moved to the sphere's place. The caller's extents
// are touched only by the last step, so an earlier failure leaves them as they were.
Korb::ErrorStatus GizmoSphere::extents(NyDbExtents& extents) const {
  NyDb3dSolid sphere;
  if (const Korb::ErrorStatus es = sphere.createSphere(radius); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es =
          sphere.transformBy(NyGeMatrix3d::translation(origin - NyGePoint3d::kOrigin()));
      es != Korb::eOk)
    return es;
  return sphere.getGeomExtents(extents);
}

// A shape of another kind is ignored and leaves this sphere unchanged.
void GizmoSphere::assign(const GizmoBaseShape& other) {
  if (const auto* sphere = dynamic_cast<const GizmoSphere*>(&other)) *this = *sphere;
}

GizmoSphere NyGzSphericalImp::sphereOfMatrix(const NyGeMatrix3d& matrix, bool fitted, double fittedRadius) {
  NyGePoint3d o;
  NyGeVector3d x, y, z;
  matrix.getCoordSystem(o, x, y, z);
  GizmoSphere sphere;
  // With o at zero and edges of 4, 2 and 6 along the axes, the fitted centre is (2, 1, 3) and the
  // radius 3, half the longest edge.
  sphere.origin = fitted ? o + (x + y + z) * 0.5 : o;
  sphere.radius = fitted ? 0.5 * std::max({x.length(), y.length(), z.length()}) : fittedRadius;
  sphere.xAxis = x.normal();
  sphere.yAxis = y.normal();
  sphere.zAxis = z.normal();
  return sphere;
}

void NyGzSphericalImp::setShapesFromMatrix(const NyGeMatrix3d* mapperTransform,
                                           const NyGeMatrix3d& objectsFrame) {
  // The fitted sphere comes first because a mapper's sphere borrows its radius; any scale in the
  // mapper's matrix is dropped when the axes are normalised.
  fitted_ = sphereOfMatrix(objectsFrame, true, 0);
  current_ = mapperTransform != nullptr ? sphereOfMatrix(*mapperTransform, false, fitted_.radius) : fitted_;
  saved_ = current_;
}

NyGeMatrix3d NyGzSphericalImp::shapeTransform() const {
  return NyGeMatrix3d::alignCoordSys(current_.origin, current_.xAxis, current_.yAxis, current_.zAxis);
}

void NyGzSphericalImp::resetToFitted() {
  saved_ = fitted_;
  current_ = saved_;
  NyGzMaterialMapperImp::resetToFitted();
}

Korb::ErrorStatus NyGzSphericalImp::liveApply() {
  return applyLiveMapping(kMappingSpherical, shapeTransform());
}

void NyGzSphericalImp::draw(NyGiViewportDraw* draw) {
  drawFrame(draw, current_.origin, false, [this](NyGiViewportDraw* context, const NyGeMatrix3d& /*frame*/) {
    NyGiSubEntityTraits* traits = context->subEntityTraits();
    NyGiViewportGeometry* geometry = context->geometry();
    const NyGePoint3d centre;
    const double r = current_.radius;
    traits->setSelectionMarker(0);
    traits->setTrueColor(edgeColor_);
    geometry->circle(centre, r, NyGeVector3d::kXAxis());
    geometry->circle(centre, r, NyGeVector3d::kZAxis());
    // Two half turns about Y, one from +Z and one from -Z, close the third circle, so that half of
    // it can take the accent colour.
    geometry->circularArc(centre, r, NyGeVector3d::kYAxis(), NyGeVector3d::kZAxis(), std::numbers::pi,
                          kNyGiArcSimple);
    traits->setTrueColor(accentColor_);
    geometry->circularArc(centre, r, NyGeVector3d::kYAxis(), -NyGeVector3d::kZAxis(), std::numbers::pi,
                          kNyGiArcSimple);
  });
}
