#pragma once
// A polyline in a plane: vertices in the plane's coordinates (x, y; the plane lies at the elevation
// along its normal, with its axes by the arbitrary-axis rule), each with the bulge of the segment
// that starts at it: 0 for a straight segment, else the tangent of a quarter of the arc's included
// angle (positive: counter-clockwise about the normal; 1 is a half circle). A closed polyline has a
// last segment back to its first vertex. The parameter i + f is the point at the fraction f of
// segment i, measured along the segment.
//
// A polyline without vertices has no geometry: its curve queries answer eInvalidInput.
#include <vector>

#include "hostapi/db/curve.h"

class KORB_API NyDbPolyline : public NyDbCurve {
 public:
  NYRX_DECLARE_MEMBERS(NyDbPolyline);
  NyDbPolyline();
  ~NyDbPolyline() override;

  unsigned numVerts() const { return static_cast<unsigned>(vertices_.size()); }
  // Inserts a vertex before the index (numVerts() appends). eInvalidInput for an index beyond
  // numVerts() or a value that is not finite.
  Korb::ErrorStatus addVertexAt(unsigned index, const NyGePoint2d& point, double bulge = 0.0);
  Korb::ErrorStatus removeVertexAt(unsigned index);
  // eInvalidInput for an index that is not a vertex.
  Korb::ErrorStatus getPointAt(unsigned index, NyGePoint2d& point) const;
  // The vertex in world coordinates.
  Korb::ErrorStatus getPointAt(unsigned index, NyGePoint3d& point) const;
  Korb::ErrorStatus getBulgeAt(unsigned index, double& bulge) const;
  Korb::ErrorStatus setBulgeAt(unsigned index, double bulge);

  // Closed by its flag, or because its ends meet.
  bool isClosed() const override;
  bool closedFlag() const { return closed_; }
  Korb::ErrorStatus setClosed(bool closed);
  double elevation() const { return elevation_; }
  Korb::ErrorStatus setElevation(double elevation);
  // A unit vector; eInvalidInput for a zero vector.
  NyGeVector3d normal() const { return normal_; }
  Korb::ErrorStatus setNormal(const NyGeVector3d& normal);

  Korb::ErrorStatus getStartParam(double& param) const override;
  Korb::ErrorStatus getEndParam(double& param) const override;
  Korb::ErrorStatus getPointAtParam(double param, NyGePoint3d& point) const override;
  Korb::ErrorStatus getFirstDeriv(double param, NyGeVector3d& derivative) const override;
  Korb::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Korb::ErrorStatus getParamAtDist(double dist, double& param) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  struct Vertex {
    NyGePoint2d point;
    double bulge = 0.0;
  };
  struct Segment;
  Segment segment(std::size_t index) const;
  std::size_t numSegments() const;
  std::vector<double> segmentLengths() const;
  // The segment of the parameter and the fraction along it.
  void locate(double param, std::size_t& index, double& fraction) const;
  NyGePoint3d toWorld(const NyGePoint2d& point) const;
  NyGeVector3d toWorld(double dx, double dy) const;

  std::vector<Vertex> vertices_;
  bool closed_ = false;
  double elevation_ = 0.0;
  NyGeVector3d normal_ = NyGeVector3d::kZAxis();
};
