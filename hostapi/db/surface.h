#pragma once
// A surface, kept as a mesh of flat faces that need not close.
#include <vector>

#include "hostapi/db/mesh_entity.h"

class KORB_API NyDbSurface : public NyDbMeshEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSurface);
  NyDbSurface();
  ~NyDbSurface() override;

  // Breaks the surface into one region per face (new entities, the caller's), with the surface's
  // layer, material and mapper. A face that makes no region fails the whole break-up with its
  // status and nothing is given.
  Korb::ErrorStatus explode(std::vector<NyDbEntity*>& pieces) const;
};
