/*
 * Implements a circle as a curve whose parameter is the angle in radians from 0 to a full turn.
 * Points and tangents come from CircularGeometry, while lengths use the closed form angle times
 * radius. Parameters pass through the curve's clampParam before use. Setters, constructor and
 * filing keep two rules: the radius is finite and positive, and the normal has unit length.
 */
#include "hostapi/db/circle.h"

#include <numbers>

#include "host/db/circular_geometry.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbCircle, NyDbCurve)

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

}  // namespace

NyDbCircle::NyDbCircle() = default;
// A constructor cannot return a status, so an unusable normal falls back to the z axis and an
// unusable radius to 1.
NyDbCircle::NyDbCircle(const NyGePoint3d& center, const NyGeVector3d& normal, double radius)
    : center_(center),
      normal_(Korb::Db::isValidNormal(normal) ? normal.normal() : NyGeVector3d::kZAxis()),
      radius_(Korb::Db::isValidRadius(radius) ? radius : 1.0) {}
NyDbCircle::~NyDbCircle() = default;

Korb::ErrorStatus NyDbCircle::setCenter(const NyGePoint3d& center) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  center_ = center;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::setRadius(double radius) {
  // Write access is tested before the value, so a circle not open for writing reports that even
  // when the radius is bad too. requireWriteEnabled runs only once the new value is accepted.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!Korb::Db::isValidRadius(radius)) return Korb::eInvalidInput;
  requireWriteEnabled();
  radius_ = radius;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::setNormal(const NyGeVector3d& normal) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!Korb::Db::isValidNormal(normal)) return Korb::eInvalidInput;
  requireWriteEnabled();
  normal_ = normal.normal();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::getStartParam(double& param) const {
  param = 0.0;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::getEndParam(double& param) const {
  param = kTurn;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::getPointAtParam(double param, NyGePoint3d& point) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  point = Korb::Db::CircularGeometry{center_, normal_, radius_}.pointAt(param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  derivative = Korb::Db::CircularGeometry{center_, normal_, radius_}.derivativeAt(param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::getDistAtParam(double param, double& dist) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // A quarter turn on radius 2 gives pi / 2 * 2 = pi.
  dist = param * radius_;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::getParamAtDist(double dist, double& param) const {
  double angle = dist / radius_;
  // The clamp works on the angle, so a distance a rounding error beyond the circumference still
  // yields the end parameter, while param stays untouched on failure.
  if (!clampParam(angle)) return Korb::eInvalidInput;
  param = angle;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbCircle::desc());
  filer->writePoint3d("center", center_);
  filer->writeVector3d("normal", normal_);
  filer->writeDouble("radius", radius_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCircle::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbCircle::desc());
  // Reading into locals keeps the present geometry until all three values have been read and
  // checked.
  NyGePoint3d center = center_;
  NyGeVector3d normal = normal_;
  double radius = radius_;
  // The braced list runs all three reads, in order, before the loop starts; the loop then returns
  // the first failure.
  for (auto es : {filer->readPoint3d("center", center), filer->readVector3d("normal", normal),
                  filer->readDouble("radius", radius)}) {
    if (es != Korb::eOk) return es;
  }
  if (!Korb::Db::isValidNormal(normal))
    return filer->fail("normal", L"a circle needs a normal that is not zero");
  if (!Korb::Db::isValidRadius(radius)) return filer->fail("radius", L"a circle needs a positive radius");
  center_ = center;
  // The filed normal may have any length above zero, so it is scaled to unit length again.
  normal_ = normal.normal();
  radius_ = radius;
  return Korb::eOk;
}
