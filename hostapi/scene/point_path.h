#pragma once
// A named path that is one point in world coordinates: its geometry starts and ends there.
#include "hostapi/scene/named_path.h"

class KORB_API NyDbPointPath : public NyDbNamedPath {
 public:
  NYRX_DECLARE_MEMBERS(NyDbPointPath);
  NyDbPointPath();
  explicit NyDbPointPath(const NyGePoint3d& point);
  ~NyDbPointPath() override;

  NyGePoint3d point() const { return point_; }
  // eInvalidInput for a point that is not finite.
  Korb::ErrorStatus setPoint(const NyGePoint3d& point);

  Korb::ErrorStatus getGeometry(NyDbPathGeometry& geometry) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyGePoint3d point_;
};
