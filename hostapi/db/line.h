/*
 * Keeps a segment as its two end points alone and answers the curve queries from them, so no
 * stored length can go stale when a setter moves an end.
 */
#pragma once
// A straight line between two points. Its parameter is the distance from the start point.
#include "hostapi/db/curve.h"

class KORB_API NyDbLine : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDbLine);
  NyDbLine();
  NyDbLine(const NyGePoint3d& start, const NyGePoint3d& end);
  ~NyDbLine() override;

  NyGePoint3d startPoint() const { return start_; }
  // Parameters count from here: for (0,0,0) to (3,4,0) the end parameter is 5; moving the start to
  // (3,0,0) makes it 4.
  Korb::ErrorStatus setStartPoint(const NyGePoint3d& point);
  NyGePoint3d endPoint() const { return end_; }
  Korb::ErrorStatus setEndPoint(const NyGePoint3d& point);

  bool isClosed() const override { return false; }
  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  // With distance as the parameter this has length 1: (0.6, 0.8, 0) from (0,0,0) to (3,4,0).
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;
  Korb::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Korb::ErrorStatus getParamAtDist(double dist, double& param) const override;

  // Must write the fields in the order dwgInFields reads them.
  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyGePoint3d start_;
  NyGePoint3d end_;
};
