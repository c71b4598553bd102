/*
 * Answers questions about single faces and vertices of a mesh, named by subentity ids. Ids count
 * from 1 while the vertex and face lists count from 0, so each lookup checks the range and then
 * subtracts one. A refused id leaves the outputs of the adjacency and position queries unchanged.
 */
#include "hostapi/db/sub_d_mesh.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSubDMesh, NyDbMeshEntity)

NyDbSubDMesh::NyDbSubDMesh() = default;
NyDbSubDMesh::~NyDbSubDMesh() = default;

Korb::ErrorStatus NyDbSubDMesh::getFacePlane(const NyDbSubentId& face, NyGePoint3d& origin,
                                             NyGeVector3d& normal) const {
  std::vector<NyGePoint3d> loop;
  if (const Korb::ErrorStatus es = getFaceVertices(face, loop); es != Korb::eOk) return es;
  // Newell's method sums over all edges, so collinear corners or a concave outline do no harm. The
  // unit square in the XY plane, counter-clockwise from the origin, sums to (0, 0, 2): twice the
  // area, along the normal.
  NyGeVector3d newell;
  for (size_t i = 0; i < loop.size(); ++i) {
    const NyGePoint3d& a = loop[i];
    const NyGePoint3d& b = loop[(i + 1) % loop.size()];
    newell = newell +
             NyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  origin = loop.front();
  // Rounding leaves a flat face a normal of a few ulps: such a face has no plane.
  normal = newell.length() > 1e-12 ? newell.normal() : NyGeVector3d();
  // A face without a plane still answers eOk with a zero normal, so the caller has to test the
  // normal.
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSubDMesh::getAdjacentSubentPath(const NyDbFullSubentPath& face, NyDb::SubentType type,
                                                      std::vector<NyDbFullSubentPath>& adjacent) const {
  const NyDbSubentId& id = face.subentId();
  std::vector<std::vector<int>> faces;
  getFaces(faces);
  if (type != NyDb::kVertexSubentType || id.type() != NyDb::kFaceSubentType || id.index() < 1 ||
      id.index() > static_cast<long>(faces.size()))
    return Korb::eInvalidInput;
  adjacent.clear();
  // A path without object ids means this mesh itself; otherwise its last id is the owner.
  const NyDbObjectId owner = face.objectIds().empty() ? objectId() : face.objectIds().back();
  for (int vertex : faces[size_t(id.index() - 1)]) {
    // Vertex 0 of the list becomes id 1, which getVertexAt turns back into 0.
    adjacent.emplace_back(owner, NyDbSubentId(NyDb::kVertexSubentType, vertex + 1));
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSubDMesh::getVertexAt(const NyDbSubentId& vertex, NyGePoint3d& position) const {
  std::vector<NyGePoint3d> vertices;
  getVertices(vertices);
  if (vertex.type() != NyDb::kVertexSubentType || vertex.index() < 1 ||
      vertex.index() > static_cast<long>(vertices.size()))
    return Korb::eInvalidInput;
  position = vertices[size_t(vertex.index() - 1)];
  return Korb::eOk;
}
