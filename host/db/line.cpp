/*
 * Describes a straight line by its two end points, with the distance from the start as the curve
 * parameter. Parameters therefore run from 0 to the length, and parameter and distance are the
 * same number. The calls that take one pass it through clampParam first and report invalid input
 * when that refuses it.
 */
#include "hostapi/db/line.h"

#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbLine, NyDbCurve)

NyDbLine::NyDbLine() = default;
NyDbLine::NyDbLine(const NyGePoint3d& start, const NyGePoint3d& end) : start_(start), end_(end) {}
NyDbLine::~NyDbLine() = default;

Korb::ErrorStatus NyDbLine::setStartPoint(const NyGePoint3d& point) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  start_ = point;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::setEndPoint(const NyGePoint3d& point) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  end_ = point;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::getStartParam(double& param) const {
  param = 0.0;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::getEndParam(double& param) const {
  // Computed afresh, so moving an end point changes the parameter range at once.
  param = start_.distanceTo(end_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::getPointAtParam(double param, NyGePoint3d& point) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // From (0,0,0) to (3,4,0) the direction is (0.6,0.8,0), so parameter 2.5 gives (1.5,2,0), the
  // middle.
  point = start_ + (end_ - start_).normal() * param;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // The unit vector, equal along the whole line; its length of 1 is what lets the distance methods
  // return their argument.
  derivative = (end_ - start_).normal();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::getDistAtParam(double param, double& dist) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  dist = param;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::getParamAtDist(double dist, double& param) const {
  if (!clampParam(dist)) return Korb::eInvalidInput;
  param = dist;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbLine::desc());
  filer->writePoint3d("start", start_);
  filer->writePoint3d("end", end_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbLine::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbLine::desc());
  // Here the first failure ends the read, so "end" is not looked at after a bad "start".
  if (const Korb::ErrorStatus es = filer->readPoint3d("start", start_); es != Korb::eOk) return es;
  return filer->readPoint3d("end", end_);
}
