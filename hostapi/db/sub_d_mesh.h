#pragma once
#include "hostapi/db/mesh_entity.h"

// A subdivision mesh; the stand-in keeps its control mesh and draws it as it is.
class KORB_API NyDbSubDMesh : public NyDbMeshEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSubDMesh);
  NyDbSubDMesh();
  ~NyDbSubDMesh() override;
};
