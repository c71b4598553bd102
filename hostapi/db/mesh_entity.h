#pragma once
// An entity whose shape is a mesh of planar faces: a list of vertices and faces that each name
// three or more of them, with a material and a mapper per face (none: the entity's own). The
// renderer casts rays at its triangles; a face of more than three vertices is split into a fan from
// its first.
#include <optional>
#include <vector>

#include "hostapi/db/entity.h"
#include "hostapi/db/geometry.h"
#include "hostapi/db/subent_id.h"

struct NyDbMeshTriangle {
  int vertices[3];
  int face;  // counted from 1
};

class KORB_API NyDbMeshEntity : public NyDbEntity {
 public:
  NYRX_DECLARE_MEMBERS(NyDbMeshEntity);
  NyDbMeshEntity();
  ~NyDbMeshEntity() override;

  // Replaces the mesh; every face loses its own material. eInvalidInput (nothing changes) for a
  // face of fewer than three vertices or one that names a vertex the list does not have.
  Korb::ErrorStatus setMesh(const std::vector<NyGePoint3d>& vertices,
                            const std::vector<std::vector<int>>& faces);
  Korb::ErrorStatus getVertices(std::vector<NyGePoint3d>& vertices) const;
  Korb::ErrorStatus getFaces(std::vector<std::vector<int>>& faces) const;
  int numFaces() const { return static_cast<int>(faces_.size()); }
  std::vector<NyDbMeshTriangle> triangles() const;

  // The face's own material (null when it takes the entity's). eInvalidInput for a sub-entity that
  // is not one of the faces.
  Korb::ErrorStatus getSubentMaterial(const NyDbSubentId& face, NyDbObjectId& materialId) const;
  Korb::ErrorStatus setSubentMaterial(const NyDbSubentId& face, const NyDbObjectId& materialId);
  Korb::ErrorStatus setMaterial(const NyDbObjectId& materialId, bool doSubents = true) override;
  // The face's own mapper; eNotThatKindOfClass when it has none and takes the entity's,
  // eInvalidInput for a sub-entity that is not one of the faces.
  Korb::ErrorStatus getSubentMaterialMapper(const NyDbSubentId& face, NyGiMapper& mapper) const;
  Korb::ErrorStatus setSubentMaterialMapper(const NyDbSubentId& face, const NyGiMapper& mapper);
  Korb::ErrorStatus setMaterialMapper(const NyGiMapper& mapper, bool doSubents = true) override;
  // The face's vertices in order; eInvalidInput for a sub-entity that is not one of the faces.
  Korb::ErrorStatus getFaceVertices(const NyDbSubentId& face, std::vector<NyGePoint3d>& points) const;
  // A new entity, owned by the caller and in no database, for a face of this entity: a region of
  // the face's loop. Null for a sub-entity that is not one of the faces,
  // or a face that spans no area.
  NyDbEntity* subentPtr(const NyDbSubentId& face) const;

  // Moves the vertices and the world-placed mappers of the entity and its faces.
  Korb::ErrorStatus transformBy(const NyGeMatrix3d& transform) override;
  Korb::ErrorStatus getGeomExtents(NyDbExtents& extents) const override;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  struct Face {
    std::vector<int> vertices;
    NyDbObjectId material;
    std::optional<NyGiMapper> mapper;
  };
  bool isFace(const NyDbSubentId& face) const;
  static bool isValidMesh(std::size_t vertexCount, const std::vector<std::vector<int>>& faces);

  std::vector<NyGePoint3d> vertices_;
  std::vector<Face> faces_;
};
