#pragma once
// Named paths: what a camera or a target of an animation follows. A named path is kept under its
// name in the drawing's named-path dictionary (see path_dictionaries.h); it is a point
// (NyDbPointPath) or follows a curve entity of the drawing (NyDbCurvePath).
#include "hostapi/db/geometry.h"
#include "hostapi/db/object.h"

// Where a path starts and ends, and whether it runs on through its start.
struct KORB_API NyDbPathGeometry {
  NyGePoint3d startPoint;
  NyGePoint3d endPoint;
  bool closed = false;

  // A path that stays in one place: its ends coincide within the global tolerance and it is not
  // closed (a point, or a curve of no length).
  bool isPoint() const;
  // Both ends equal within the global tolerance.
  bool hasSameEnds(const NyDbPathGeometry& other) const;
};

class KORB_API NyDbNamedPath : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbNamedPath);
  NyDbNamedPath();
  ~NyDbNamedPath() override;

  // The path's geometry; the statuses of the derived classes.
  virtual Korb::ErrorStatus getGeometry(NyDbPathGeometry& geometry) const;
};
