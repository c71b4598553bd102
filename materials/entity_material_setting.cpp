// A material set on an object or one of its faces, always with a freshly fitted box mapper, and the
// document lock of an object.
#include <cmath>

#include "hostapi/db/entity.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/surface.h"
#include "hostapi/ed/document.h"
#include "materials/fitted_frame.h"
#include "materials/material_utilities.h"

namespace {

constexpr double kShortAxis = 1e-15;

bool isShort(const NyGeVector3d& axis) {
  return axis.length() <= kShortAxis;
}

bool takesFaceMaterials(const NyDbEntity* entity) {
  return NyDb3dSolid::cast(entity) != nullptr || NyDbSubDMesh::cast(entity) != nullptr ||
         NyDbSurface::cast(entity) != nullptr;
}

}  // namespace

// Turns a fitted frame, whose axis lengths are the object's sizes, into one with unit axes. One
// missing axis is completed from the other two; with two or more missing the identity is returned.
// A region's frame has no z: x = (4,0,0) and y = (0,3,0) give z = (0,0,12), which becomes (0,0,1).
NyGeMatrix3d boxMapperTransformOfFrame(const NyGeMatrix3d& frame) {
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  frame.getCoordSystem(origin, x, y, z);
  if (int(isShort(x)) + int(isShort(y)) + int(isShort(z)) >= 2) return {};
  if (isShort(x)) {
    x = y.crossProduct(z);
  } else if (isShort(y)) {
    y = z.crossProduct(x);
  } else if (isShort(z)) {
    z = x.crossProduct(y);
  }
  // Completing an axis from two parallel ones leaves it flat: no frame to map by.
  if (isShort(x) || isShort(y) || isShort(z)) return {};
  const NyGeMatrix3d transform = NyGeMatrix3d::alignCoordSys(origin, x.normal(), y.normal(), z.normal());
  // Infinite or undefined input passes the length tests, so the finished matrix is checked as
  // well.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (!std::isfinite(transform(r, c))) return {};
    }
  }
  return transform;
}

// An object whose database belongs to no document needs no lock and answers eOk with `lock`
// unused. Otherwise the lock is held by the caller's `lock`.
int lockObjectDocument(DocLock& lock, const NyDbObjectId& id) {
  if (id.isNull()) return Korb::eNullObjectId;
  if (!id.isValid()) return Korb::eInvalidObjectId;
  NyApDocument* document = nyDocManagerPtr()->document(id.database());
  if (document == nullptr) return Korb::eOk;
  return lock.lock(document, NyAp::kWrite, nullptr, nullptr);
}

void fitBoxMapperToEntity(const NyDbEntity* entity, NyGiMapper& mapper) {
  // Without a fitted frame the mapping is the identity as well.
  NyGeMatrix3d frame;
  const NyGeMatrix3d transform =
      fitCoordSystemToEntity(entity, frame) == Korb::eOk ? boxMapperTransformOfFrame(frame) : NyGeMatrix3d();
  mapper = NyGiMapper(NyGiMapper::kBox, transform, NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0);
}

// With `useGivenMaterial` false, `materialId` is ignored and the working database's by-layer
// material is used; only that case needs a working database.
int setEntityMaterial(const NyDbObjectId& materialId, NyDbEntity* entity, bool useGivenMaterial) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  if (!useGivenMaterial && working == nullptr) return Korb::eNoDatabase;
  if (entity == nullptr) return Korb::eNoEntity;
  const NyDbObjectId material = useGivenMaterial ? materialId : working->byLayerMaterial();
  // The first failure is the answer: a mapper is not set on an object that refused the material.
  if (const int es = entity->setMaterial(material); es != Korb::eOk) return es;
  NyGiMapper mapper;
  fitBoxMapperToEntity(entity, mapper);
  return entity->setMaterialMapper(mapper);
}

// Unlike setEntityMaterial, this asks for a working database even when the material is given. An
// entity that takes no face materials answers eOk with nothing changed, so eOk does not prove the
// material was set.
int setFaceMaterialAndMapper(const NyDbObjectId& materialId, NyDbEntity* entity, const NyDbSubentId& face,
                             bool useGivenMaterial) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  if (working == nullptr) return Korb::eNoDatabase;
  if (!takesFaceMaterials(entity)) return Korb::eOk;
  auto* mesh = NyDbMeshEntity::cast(entity);
  const NyDbObjectId material = useGivenMaterial ? materialId : working->byLayerMaterial();
  if (const int es = mesh->setSubentMaterial(face, material); es != Korb::eOk) return es;
  NyGiMapper mapper;
  // The mapper is fitted to the whole entity, not to the face, so faces of one object share the
  // same frame.
  fitBoxMapperToEntity(entity, mapper);
  return mesh->setSubentMaterialMapper(face, mapper);
}

// An unknown name is no error: the working database's current material takes its place. Without a
// working database the id may stay null, but setFaceMaterialAndMapper then stops with eNoDatabase
// before using it. With `useGivenMaterial` false the name has no effect on the result.
int setNamedMaterialOnFace(std::wstring name, NyDbEntity* entity, const NyDbSubentId& face,
                           bool useGivenMaterial) {
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  NyDbObjectId material;
  if (!getMaterialIdByName(working, material, name) && working != nullptr) material = working->cmaterial();
  return setFaceMaterialAndMapper(material, entity, face, useGivenMaterial);
}
