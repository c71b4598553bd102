#include "hostapi/db/sub_d_mesh.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSubDMesh, NyDbMeshEntity)

NyDbSubDMesh::NyDbSubDMesh() = default;
NyDbSubDMesh::~NyDbSubDMesh() = default;
