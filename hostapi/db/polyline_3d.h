#pragma once
// A polyline of straight segments through points in space. A closed one has a last segment back to
// its first vertex. The parameter i + f is the point at the fraction f of segment i.
//
// A polyline without vertices has no geometry: its curve queries answer eInvalidInput.
#include <vector>

#include "hostapi/db/curve.h"

class KORB_API NyDb3dPolyline : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDb3dPolyline);
  NyDb3dPolyline();
  explicit NyDb3dPolyline(std::vector<NyGePoint3d> vertices, bool closed = false);
  ~NyDb3dPolyline() override;

  unsigned numVerts() const { return static_cast<unsigned>(vertices_.size()); }
  // eInvalidInput for a point that is not finite.
  Korb::ErrorStatus appendVertex(const NyGePoint3d& point);
  // eInvalidInput for an index that is not a vertex.
  Korb::ErrorStatus getPointAt(unsigned index, NyGePoint3d& point) const;
  const std::vector<NyGePoint3d>& vertices() const { return vertices_; }

  // Closed by its flag, or because its ends meet.
  bool isClosed() const override;
  bool closedFlag() const { return closed_; }
  Korb::ErrorStatus setClosed(bool closed);

  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;
  Korb::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Korb::ErrorStatus getParamAtDist(double dist, double& param) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  std::size_t numSegments() const;
  std::vector<double> segmentLengths() const;
  const NyGePoint3d& vertexAfter(std::size_t index) const;
  void locate(double param, std::size_t& index, double& fraction) const;

  std::vector<NyGePoint3d> vertices_;
  bool closed_ = false;
};
