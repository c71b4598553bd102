/*
 * Holds an elliptical arc as a centre, a unit normal, a major axis vector, a radius ratio and two
 * angles, and computes points and derivatives from them. Both set and dwgInFields pass isValid
 * before they store a field, then normalise the normal and the angles in the same way. The minor
 * axis and the sweep are derived on request. The stored end angle may be below the start, so code
 * that walks the arc goes from startParam_ to startParam_ plus sweep().
 */
#include "hostapi/db/ellipse.h"

#include <cmath>
#include <numbers>

#include "host/db/circular_geometry.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbEllipse, NyDbCurve)

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kQuarter = 0.5 * std::numbers::pi;

bool isFinite(const NyGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NyDbEllipse::NyDbEllipse() = default;
NyDbEllipse::~NyDbEllipse() = default;

bool NyDbEllipse::isValid(const NyGeVector3d& normal, const NyGeVector3d& majorAxis, double radiusRatio,
                          double startParam, double endParam) {
  // The zero-length test has to come before the cosine below, because a zero vector has no
  // direction to normalise.
  if (!Korb::Db::isValidNormal(normal) || !isFinite(majorAxis) || majorAxis.length() <= 0.0) {
    return false;
  }
  // The major axis must lie in the plane: its cosine with the normal is negligible.
  const double cosine = normal.normal().dotProduct(majorAxis.normal());
  // Both vectors have unit length here, so the limit allows a tilt of about 1e-9 radian whatever
  // the size of the ellipse.
  return std::abs(cosine) <= 1.0e-9 && std::isfinite(radiusRatio) && radiusRatio > 0.0 &&
         radiusRatio <= 1.0 && std::isfinite(startParam) && std::isfinite(endParam);
}

Korb::ErrorStatus NyDbEllipse::set(const NyGePoint3d& center, const NyGeVector3d& normal,
                                   const NyGeVector3d& majorAxis, double radiusRatio, double startParam,
                                   double endParam) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isValid(normal, majorAxis, radiusRatio, startParam, endParam)) return Korb::eInvalidInput;
  requireWriteEnabled();
  center_ = center;
  normal_ = normal.normal();
  majorAxis_ = majorAxis;
  radiusRatio_ = radiusRatio;
  startParam_ = Korb::Db::normalizedAngle(startParam);
  endParam_ = Korb::Db::normalizedAngle(endParam);
  return Korb::eOk;
}

// The cross product of a unit normal and a perpendicular axis is as long as the axis, so the ratio
// alone scales it: normal (0, 0, 1), major axis (4, 0, 0) and ratio 0.5 give (0, 2, 0).
NyGeVector3d NyDbEllipse::minorAxis() const {
  return normal_.crossProduct(majorAxis_) * radiusRatio_;
}

// Equal angles stand for the whole ellipse, so a difference of zero becomes a full turn.
double NyDbEllipse::sweep() const {
  const double sweep = Korb::Db::normalizedAngle(endParam_ - startParam_);
  return sweep > 0.0 ? sweep : kTurn;
}

Korb::ErrorStatus NyDbEllipse::getStartParam(double& param) const {
  param = startParam_;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEllipse::getEndParam(double& param) const {
  // Counted on from the start, so an arc from 3 pi / 2 to pi / 2 ends at 5 pi / 2 and not at the
  // stored pi / 2.
  param = startParam_ + sweep();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEllipse::getPointAtParam(double param, NyGePoint3d& point) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  point = center_ + majorAxis_ * std::cos(param) + minorAxis() * std::sin(param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEllipse::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // The derivative by the parameter, not a unit tangent: at parameter 0 it equals the minor axis.
  derivative = majorAxis_ * -std::sin(param) + minorAxis() * std::cos(param);
  return Korb::eOk;
}

std::vector<double> NyDbEllipse::pieceParams() const {
  const double end = startParam_ + sweep();
  std::vector<double> params = {startParam_};
  // Cuts the arc at multiples of a quarter turn, so start 0.5 and end 2 give 0.5, 1.571 and 2.
  // Floor plus one steps past a start that is itself a multiple, and the test against the last
  // value drops a repeat caused by rounding.
  for (double q = (std::floor(startParam_ / kQuarter) + 1.0) * kQuarter; q < end; q += kQuarter) {
    if (q > params.back()) {
      params.push_back(q);
    }
  }
  params.push_back(end);
  return params;
}

Korb::ErrorStatus NyDbEllipse::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbEllipse::desc());
  filer->writePoint3d("center", center_);
  filer->writeVector3d("normal", normal_);
  filer->writeVector3d("majorAxis", majorAxis_);
  filer->writeDouble("radiusRatio", radiusRatio_);
  filer->writeDouble("startParam", startParam_);
  filer->writeDouble("endParam", endParam_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbEllipse::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbEllipse::desc());
  NyGePoint3d center = center_;
  NyGeVector3d normal = normal_;
  NyGeVector3d majorAxis = majorAxis_;
  double ratio = radiusRatio_;
  double startParam = startParam_;
  double endParam = endParam_;
  // The braced list runs all six reads, in the order dwgOutFields wrote them, before the loop
  // looks at the first status.
  for (auto es : {filer->readPoint3d("center", center), filer->readVector3d("normal", normal),
                  filer->readVector3d("majorAxis", majorAxis), filer->readDouble("radiusRatio", ratio),
                  filer->readDouble("startParam", startParam), filer->readDouble("endParam", endParam)}) {
    if (es != Korb::eOk) return es;
  }
  if (!isValid(normal, majorAxis, ratio, startParam, endParam)) {
    return filer->fail("majorAxis",
                       L"an ellipse needs a major axis in the plane of its normal and a ratio in (0, 1]");
  }
  center_ = center;
  normal_ = normal.normal();
  majorAxis_ = majorAxis;
  radiusRatio_ = ratio;
  startParam_ = Korb::Db::normalizedAngle(startParam);
  endParam_ = Korb::Db::normalizedAngle(endParam);
  return Korb::eOk;
}
