#pragma once
// The base of the entities that are curves. A curve has a point for every parameter from its start
// parameter to its end parameter, and is measured along its length from its start point.
//
// Parameters and distances a little outside the curve's range (by rounding) are taken as its ends;
// further outside they answer eInvalidInput and leave the results as they were.
#include <vector>

#include "hostapi/db/entity.h"
#include "hostapi/db/geometry.h"

class KORB_API NyDbCurve : public NyDbEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbCurve);
  NyDbCurve();
  ~NyDbCurve() override;

  // A closed curve ends where it starts and runs on through its start (a circle, a closed
  // polyline, a spline whose ends meet). A curve of no length is not closed.
  virtual bool isClosed() const;
  virtual Korb::ErrorStatus getStartParam(double& param) const = 0;
  virtual Korb::ErrorStatus getEndParam(double& param) const = 0;
  virtual Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const = 0;
  // The derivative of the point by the parameter. Where two pieces of the curve meet (a polyline's
  // vertex) it is the derivative of the piece that starts there; at the end, of the last piece.
  virtual Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const = 0;
  // The length of the curve from its start to the parameter, and back.
  virtual Korb::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Korb::ErrorStatus getParamAtDist(double dist, double& param) const;

  Korb::ErrorStatus getStartPoint(NyGePoint3d& point) const;
  Korb::ErrorStatus getEndPoint(NyGePoint3d& point) const;
  Korb::ErrorStatus getPointAtDist(double dist, NyGePoint3d& point) const;
  Korb::ErrorStatus getLength(double& length) const;

 protected:
  // The parameters where the curve's smooth pieces meet, from the start parameter to the end
  // parameter; a curve measured by integration is integrated piece by piece.
  virtual std::vector<double> pieceParams() const;
  // The parameter clamped to [start, end]; false when it lies outside by more than rounding.
  bool clampParam(double& param) const;
};
