/*
 * Models a circular arc by centre, unit normal, radius and two angles, with the angle itself as
 * the curve parameter. The sweep is derived from the two angles and gives the end parameter, while
 * points, derivatives and distances are computed on demand from the stored fields. The constructor
 * replaces unusable values, and the setters and the reader refuse them, so the other methods can
 * rely on the fields without checking again.
 */
#include "hostapi/db/arc.h"

#include <cmath>
#include <numbers>

#include "host/db/circular_geometry.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbArc, NyDbCurve)

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// The constructor has no status to return, so an infinite or NaN angle becomes zero; the setters
// refuse such an angle instead.
double finiteAngle(double angle) {
  return std::isfinite(angle) ? Korb::Db::normalizedAngle(angle) : 0.0;
}

}  // namespace

NyDbArc::NyDbArc() = default;
NyDbArc::NyDbArc(const NyGePoint3d& center, const NyGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : center_(center),
      normal_(Korb::Db::isValidNormal(normal) ? normal.normal() : NyGeVector3d::kZAxis()),
      radius_(Korb::Db::isValidRadius(radius) ? radius : 1.0),
      startAngle_(finiteAngle(startAngle)),
      endAngle_(finiteAngle(endAngle)) {}
NyDbArc::~NyDbArc() = default;

// Equal angles mean a full circle, not an empty arc. From 270 to 90 degrees the difference is
// -180, which normalises to a sweep of 180.
double NyDbArc::sweep() const {
  const double sweep = Korb::Db::normalizedAngle(endAngle_ - startAngle_);
  return sweep > 0.0 ? sweep : kTurn;
}

Korb::ErrorStatus NyDbArc::setCenter(const NyGePoint3d& center) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  center_ = center;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::setRadius(double radius) {
  // Write access is tested before the input, so a closed arc reports that error first.
  // requireWriteEnabled follows only once the radius is accepted, so a refused value never gets
  // that far. The setters below keep the same order.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!Korb::Db::isValidRadius(radius)) return Korb::eInvalidInput;
  requireWriteEnabled();
  radius_ = radius;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::setNormal(const NyGeVector3d& normal) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!Korb::Db::isValidNormal(normal)) return Korb::eInvalidInput;
  requireWriteEnabled();
  normal_ = normal.normal();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::setStartAngle(double angle) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(angle)) return Korb::eInvalidInput;
  requireWriteEnabled();
  startAngle_ = Korb::Db::normalizedAngle(angle);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::setEndAngle(double angle) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(angle)) return Korb::eInvalidInput;
  requireWriteEnabled();
  endAngle_ = Korb::Db::normalizedAngle(angle);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::getStartParam(double& param) const {
  param = startAngle_;
  return Korb::eOk;
}

// Counted on from the start angle, so it can exceed a full turn: from 270 to 90 degrees it is 450.
// That keeps the end parameter above the start parameter.
Korb::ErrorStatus NyDbArc::getEndParam(double& param) const {
  param = startAngle_ + sweep();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::getPointAtParam(double param, NyGePoint3d& point) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  point = Korb::Db::CircularGeometry{center_, normal_, radius_}.pointAt(param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  derivative = Korb::Db::CircularGeometry{center_, normal_, radius_}.derivativeAt(param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::getDistAtParam(double param, double& dist) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // Arc length is angle times radius: with start 1.0 and radius 2, parameter 2.5 lies at distance
  // 3.
  dist = (param - startAngle_) * radius_;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::getParamAtDist(double dist, double& param) const {
  // The inverse of getDistAtParam. The division relies on the radius check made wherever the
  // radius is set.
  double angle = startAngle_ + dist / radius_;
  if (!clampParam(angle)) return Korb::eInvalidInput;
  // Written only after the check, so a refused distance leaves the caller's value alone.
  param = angle;
  return Korb::eOk;
}

// The base class's fields come first, and the order and names below must match dwgInFields.
Korb::ErrorStatus NyDbArc::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbArc::desc());
  filer->writePoint3d("center", center_);
  filer->writeVector3d("normal", normal_);
  filer->writeDouble("radius", radius_);
  filer->writeDouble("startAngle", startAngle_);
  filer->writeDouble("endAngle", endAngle_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbArc::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbArc::desc());
  // The values are read into locals, so a failed read or check leaves the arc's own fields
  // unchanged, although the base class has read its part by then.
  NyGePoint3d center = center_;
  NyGeVector3d normal = normal_;
  double radius = radius_;
  double startAngle = startAngle_;
  double endAngle = endAngle_;
  // The braced list runs all five reads from left to right before the loop looks at any status;
  // the first failure in that order is the one returned.
  for (auto es : {filer->readPoint3d("center", center), filer->readVector3d("normal", normal),
                  filer->readDouble("radius", radius), filer->readDouble("startAngle", startAngle),
                  filer->readDouble("endAngle", endAngle)}) {
    if (es != Korb::eOk) return es;
  }
  if (!Korb::Db::isValidNormal(normal))
    return filer->fail("normal", L"an arc needs a normal that is not zero");
  if (!Korb::Db::isValidRadius(radius)) return filer->fail("radius", L"an arc needs a positive radius");
  center_ = center;
  // The data may hold a normal of any length, so it is brought back to unit length, as the angles
  // are normalised again.
  normal_ = normal.normal();
  radius_ = radius;
  startAngle_ = Korb::Db::normalizedAngle(startAngle);
  endAngle_ = Korb::Db::normalizedAngle(endAngle);
  return Korb::eOk;
}
