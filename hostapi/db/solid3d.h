#pragma once
#include "hostapi/db/mesh_entity.h"

// A solid kept as the mesh of its boundary faces.
class KORB_API NyDb3dSolid : public NyDbMeshEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDb3dSolid);
  NyDb3dSolid();
  ~NyDb3dSolid() override;

  // A box of the sizes centred on the origin, its edges along the axes: eight vertices and six
  // faces. eInvalidInput unless every size is positive.
  Korb::ErrorStatus createBox(double xLength, double yLength, double zLength);
};
