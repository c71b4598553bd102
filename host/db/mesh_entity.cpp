/*
 * Keeps a polygon mesh as a list of points and a list of faces that index into it, where a face
 * may have its own material and mapper. Callers name faces by subentity ids counted from 1, which
 * isFace() checks before the code subtracts 1 to reach the stored face. Both setMesh() and
 * dwgInFields() check the vertex indices before replacing the mesh, and getFaceVertices() relies
 * on that when it looks points up unchecked. Moving the mesh transforms its points and those
 * mappers that are placed in the world.
 */
#include "hostapi/db/mesh_entity.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "host/db/gi_json.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/region.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbMeshEntity, NyDbEntity)

NyDbMeshEntity::NyDbMeshEntity() = default;
NyDbMeshEntity::~NyDbMeshEntity() = default;

// A face needs at least three indices, each from 0 to vertexCount - 1: with 4 vertices, 3 passes
// and 4 fails. An empty face list is accepted, and so is an index repeated within a face.
bool NyDbMeshEntity::isValidMesh(std::size_t vertexCount, const std::vector<std::vector<int>>& faces) {
  for (const std::vector<int>& face : faces) {
    if (face.size() < 3) {
      return false;
    }
    for (int index : face) {
      if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
        return false;
      }
    }
  }
  return true;
}

Korb::ErrorStatus NyDbMeshEntity::setMesh(const std::vector<NyGePoint3d>& vertices,
                                          const std::vector<std::vector<int>>& faces) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isValidMesh(vertices.size(), faces)) return Korb::eInvalidInput;
  requireWriteEnabled();
  vertices_ = vertices;
  // The faces are rebuilt with a null material and no mapper, so settings made on the old faces
  // are lost even if the new mesh has the same shape.
  faces_.clear();
  for (const std::vector<int>& face : faces) {
    faces_.push_back({face, {}, {}});
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::getVertices(std::vector<NyGePoint3d>& vertices) const {
  vertices = vertices_;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::getFaces(std::vector<std::vector<int>>& faces) const {
  faces.clear();
  for (const Face& face : faces_) {
    faces.push_back(face.vertices);
  }
  return Korb::eOk;
}

std::vector<NyDbMeshTriangle> NyDbMeshEntity::triangles() const {
  std::vector<NyDbMeshTriangle> list;
  for (std::size_t f = 0; f < faces_.size(); ++f) {
    const std::vector<int>& v = faces_[f].vertices;
    // Each face is cut into a fan around its first corner, giving two triangles fewer than it has
    // corners. The face {4, 5, 6, 7} gives {4, 5, 6} and {4, 6, 7}, both carrying the face's
    // number counted from 1.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
      list.push_back({{v[0], v[i], v[i + 1]}, static_cast<int>(f + 1)});
    }
  }
  return list;
}

bool NyDbMeshEntity::isFace(const NyDbSubentId& face) const {
  return face.type() == NyDb::kFaceSubentType && face.index() >= 1 && face.index() <= numFaces();
}

Korb::ErrorStatus NyDbMeshEntity::getSubentMaterial(const NyDbSubentId& face,
                                                    NyDbObjectId& materialId) const {
  if (!isFace(face)) {
    return Korb::eInvalidInput;
  }
  // A null id with eOk means that the face has no material of its own and shows the entity's.
  materialId = faces_[face.index() - 1].material;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::setSubentMaterial(const NyDbSubentId& face,
                                                    const NyDbObjectId& materialId) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isFace(face)) return Korb::eInvalidInput;
  // The null id gives the face back to the entity's material.
  if (!materialId.isNull()) {
    // The id is checked before anything changes, so a refused material leaves the face with its
    // old one.
    if (const Korb::ErrorStatus es = checkMaterialReference(materialId); es != Korb::eOk) return es;
  }
  requireWriteEnabled();
  faces_[face.index() - 1].material = materialId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::setMaterial(const NyDbObjectId& materialId, bool doSubents) {
  if (const Korb::ErrorStatus es = NyDbEntity::setMaterial(materialId, doSubents); es != Korb::eOk) {
    return es;
  }
  // The faces change only after the base class has accepted the material. Each then holds the id
  // itself, so a later call with another material and doSubents false does not reach them.
  if (doSubents) {
    for (Face& face : faces_) {
      face.material = materialId;
    }
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::getSubentMaterialMapper(const NyDbSubentId& face,
                                                          NyGiMapper& mapper) const {
  if (!isFace(face)) return Korb::eInvalidInput;
  const std::optional<NyGiMapper>& own = faces_[face.index() - 1].mapper;
  // This status tells a valid face without its own mapper from a bad face id; the caller's mapper
  // is left as it was in both cases.
  if (!own) return Korb::eNotThatKindOfClass;
  mapper = *own;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::setSubentMaterialMapper(const NyDbSubentId& face,
                                                          const NyGiMapper& mapper) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isFace(face)) return Korb::eInvalidInput;
  requireWriteEnabled();
  NyGiMapper kept = mapper;
  // An object mapper is stored as kObjectFrame, the one kind moveMapper() leaves to follow the
  // geometry by itself. Reading the mapper back therefore gives kObjectFrame, not the value passed
  // in.
  if (kept.autoTransform() == NyGiMapper::kObject) kept.setAutoTransform(NyGiMapper::kObjectFrame);
  faces_[face.index() - 1].mapper = kept;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::setMaterialMapper(const NyGiMapper& mapper, bool doSubents) {
  if (const Korb::ErrorStatus es = NyDbEntity::setMaterialMapper(mapper, doSubents); es != Korb::eOk)
    return es;
  if (doSubents) {
    // Faces lose their own mapper instead of receiving a copy, so getSubentMaterialMapper() then
    // reports that they have none.
    for (Face& face : faces_) face.mapper.reset();
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::getFaceVertices(const NyDbSubentId& face,
                                                  std::vector<NyGePoint3d>& points) const {
  if (!isFace(face)) return Korb::eInvalidInput;
  points.clear();
  for (int index : faces_[face.index() - 1].vertices) points.push_back(vertices_[size_t(index)]);
  return Korb::eOk;
}

// Builds a new region from the face's corners in their stored order. The caller owns the result;
// null means that the id names no face or the region refused the loop.
NyDbEntity* NyDbMeshEntity::subentPtr(const NyDbSubentId& face) const {
  std::vector<NyGePoint3d> loop;
  if (getFaceVertices(face, loop) != Korb::eOk) return nullptr;
  auto region = std::make_unique<NyDbRegion>();
  if (region->setLoop(loop) != Korb::eOk) return nullptr;
  return region.release();
}

namespace {

// A mapper placed in the world moves with the geometry; one kept in the object's frame follows by
// itself.
void moveMapper(NyGiMapper& mapper, const NyGeMatrix3d& transform) {
  // A mapper equal to the default is skipped as well, so an unset mapping stays unset after a
  // move. For the others the move is multiplied on the left and so acts after the mapper's own
  // placement, as it does on the points.
  if (mapper.autoTransform() != NyGiMapper::kObjectFrame && mapper != NyGiMapper()) {
    mapper.setTransform(transform * mapper.transform());
  }
}

}  // namespace

Korb::ErrorStatus NyDbMeshEntity::transformBy(const NyGeMatrix3d& transform) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  for (NyGePoint3d& p : vertices_) p = transform * p;
  moveMapper(keptMapper(), transform);
  for (Face& face : faces_) {
    if (face.mapper) moveMapper(*face.mapper, transform);
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMeshEntity::getGeomExtents(NyDbExtents& extents) const {
  // Whatever the caller passed in is discarded first, so the result covers this mesh alone;
  // without vertices no point is added.
  extents = NyDbExtents();
  for (const NyGePoint3d& p : vertices_) extents.addPoint(p);
  return extents.isValid() ? Korb::eOk : Korb::eInvalidExtents;
}

Korb::ErrorStatus NyDbMeshEntity::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgOutFields(filer); es != Korb::eOk) return es;
  // The base class fields come first and this class's section after them; dwgInFields() follows
  // the same order.
  filer->beginClass(NyDbMeshEntity::desc());
  NyDbJson vertices = NyDbJson::array();
  for (const NyGePoint3d& p : vertices_) {
    vertices.push_back(NyDbJson::array({p.x, p.y, p.z}));
  }
  NyDbJson faces = NyDbJson::array();
  for (const Face& face : faces_) {
    NyDbJson entry = {{"vertices", face.vertices}};
    // A null material and a missing mapper are left out, and dwgInFields() takes an absent key to
    // mean that the face has none.
    if (!face.material.isNull()) {
      entry["material"] = filer->idValue(face.material);
    }
    if (face.mapper) entry["mapper"] = Korb::Db::mapperJson(*face.mapper);
    faces.push_back(std::move(entry));
  }
  filer->writeJson("vertices", std::move(vertices));
  filer->writeJson("faces", std::move(faces));
  return Korb::eOk;
}

namespace {

Korb::ErrorStatus readVertices(NyDbDwgFiler& filer, const NyDbJson& json,
                               std::vector<NyGePoint3d>& vertices) {
  if (!json.is_array()) {
    return filer.fail("vertices", L"a list of points was expected");
  }
  vertices.reserve(json.size());
  for (const NyDbJson& p : json) {
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
      return filer.fail("vertices", L"a point [x, y, z] was expected");
    }
    vertices.emplace_back(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
  }
  return Korb::eOk;
}

}  // namespace

Korb::ErrorStatus NyDbMeshEntity::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMeshEntity::desc());
  NyDbJson verticesJson = NyDbJson::array();
  NyDbJson facesJson = NyDbJson::array();
  filer->takeJson("vertices", verticesJson);
  filer->takeJson("faces", facesJson);
  // Points and faces are gathered in locals, so a failure part way leaves the old mesh in place,
  // although the base class fields have been read by then.
  std::vector<NyGePoint3d> vertices;
  if (const Korb::ErrorStatus es = readVertices(*filer, verticesJson, vertices); es != Korb::eOk) return es;
  if (!facesJson.is_array()) return filer->fail("faces", L"a list of faces was expected");
  std::vector<Face> faces;
  faces.reserve(facesJson.size());
  for (const NyDbJson& f : facesJson) {
    const auto list = f.is_object() ? f.find("vertices") : f.end();
    if (list == f.end() || !list->is_array()) {
      return filer->fail("faces", L"a face needs its list of vertices");
    }
    Face face;
    face.vertices.reserve(list->size());
    for (const NyDbJson& index : *list) {
      // The range is tested at 64 bits before narrowing to int; otherwise 4294967296 would turn
      // into 0 and pass for a real vertex.
      if (!index.is_number_integer() || index.get<std::int64_t>() < 0 ||
          index.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        return filer->fail("faces", L"a vertex index was expected");
      }
      face.vertices.push_back(index.get<int>());
    }
    if (const auto material = f.find("material"); material != f.end()) {
      if (const Korb::ErrorStatus es = filer->idFromValue(*material, face.material, "faces");
          es != Korb::eOk) {
        return es;
      }
    }
    // Negative indices were refused above, so only the upper bound is left to test. Together with
    // the size check this is the rule isValidMesh() applies to setMesh().
    const bool inMesh = std::all_of(face.vertices.begin(), face.vertices.end(), [&](int index) {
      return static_cast<std::size_t>(index) < vertices.size();
    });
    if (face.vertices.size() < 3 || !inMesh) {
      return filer->fail("faces",
                         L"a face has fewer than three vertices or names one the mesh does not have");
    }
    if (f.contains("mapper")) {
      NyGiMapper mapper;
      if (const Korb::ErrorStatus es = Korb::Db::readMapper(*filer, "faces", f["mapper"], mapper);
          es != Korb::eOk) {
        return es;
      }
      face.mapper = mapper;
    }
    faces.push_back(std::move(face));
  }
  // Both lists are replaced together, once every face has been checked against the new points.
  vertices_ = std::move(vertices);
  faces_ = std::move(faces);
  return Korb::eOk;
}
