#pragma once
// The shape a mapper gizmo shows and edits: an origin and three unit axes, and what each kind adds.
#include <memory>

#include "hostapi/db/extents.h"
#include "hostapi/db/geometry.h"
#include "hostapi/status.h"

class GizmoBaseShape {
 public:
  virtual ~GizmoBaseShape() = default;
  // Where the sub-gizmo stands and a Move measures from.
  virtual NyGePoint3d basePoint() const { return origin; }
  // The world extents of the solid the shape makes.
  virtual Korb::ErrorStatus extents(NyDbExtents& extents) const = 0;
  virtual std::unique_ptr<GizmoBaseShape> clone() const = 0;
  // Takes origin, axes and sizes of a shape of the same kind.
  virtual void assign(const GizmoBaseShape& other) = 0;

  NyGePoint3d origin;
  NyGeVector3d xAxis = NyGeVector3d::kXAxis();
  NyGeVector3d yAxis = NyGeVector3d::kYAxis();
  NyGeVector3d zAxis = NyGeVector3d::kZAxis();
};
