#pragma once
#include <vector>

#include "hostapi/db/full_subent_path.h"
#include "hostapi/db/mesh_entity.h"

// A subdivision mesh; the stand-in keeps its control mesh and draws it as it is.
class KORB_API NyDbSubDMesh : public NyDbMeshEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSubDMesh);
  NyDbSubDMesh();
  ~NyDbSubDMesh() override;

  // The plane of a face: its first vertex and its unit normal (the Newell normal of its loop; the
  // zero vector for a face that spans no area). eInvalidInput for a sub-entity that is not a face.
  Korb::ErrorStatus getFacePlane(const NyDbSubentId& face, NyGePoint3d& origin, NyGeVector3d& normal) const;
  // The sub-entities of the kind that bound the face: its vertices (kVertexSubentType) in the
  // face's order. eInvalidInput for a path that names no face of this mesh, or another kind.
  Korb::ErrorStatus getAdjacentSubentPath(const NyDbFullSubentPath& face, NyDb::SubentType type,
                                          std::vector<NyDbFullSubentPath>& adjacent) const;
  // A vertex named as a sub-entity (counted from 1). eInvalidInput for one the mesh does not have.
  Korb::ErrorStatus getVertexAt(const NyDbSubentId& vertex, NyGePoint3d& position) const;
};
