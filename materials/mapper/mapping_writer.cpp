/*
 * Writes material mappers to selected objects and mesh faces. A selection is read into items, each
 * object is opened for write, and a visitor sets the mapper on the object, or on its picked faces
 * when there are some. Three routes share this walk: a mapper applied as given, one refitted to
 * each object or face through a temporary gizmo, and a box mapper fitted to each object. The two
 * Apply functions take the document's write lock themselves; the other routes take none and leave
 * that to their caller.
 */
#include "materials/mapper/mapping_writer.h"

#include <memory>

#include "core/doc_lock.h"
#include "hostapi/db/database.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/gizmo_service.h"
#include "materials/mapper/mapper_gizmo_imp.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/mapping_frame.h"
#include "materials/mapper/selection_walk.h"
#include "materials/material_utilities.h"

namespace {

bool materialOpens(const NyDbObjectId& id) {
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  return material.openStatus() == Korb::eOk;
}

// A face without a material of its own shows its object's.
Korb::ErrorStatus faceMaterialId(const NyDbEntity* entity, const NyDbSubentId& face, NyDbObjectId& id) {
  const NyDbMeshEntity* mesh = NyDbMeshEntity::cast(entity);
  if (mesh == nullptr) return Korb::eNotASolidOrMesh;
  if (const Korb::ErrorStatus es = mesh->getSubentMaterial(face, id); es != Korb::eOk) return es;
  if (id.isNull()) id = materialIdOfEntity(entity);
  return Korb::eOk;
}

// The mapper refitted to a frame through the active gizmo's shape; false when it cannot be.
bool refit(NyGiMapper& mapper, const MappingFrame& fitted) {
  if (!fitted.valid) return false;
  // Works on a copy of the frame, so the mapper keeps its old transform unless both the
  // normalizing for its projection and the gizmo step succeed.
  NyGeMatrix3d frame = fitted.frame;
  if (normalizeMapperFrame(frame, mapper.projection()) != Korb::eOk || !gizmoTransformForFrame(frame))
    return false;
  mapper.setTransform(frame);
  return true;
}

}  // namespace

NyDbObjectId materialIdOfEntity(const NyDbEntity* entity) {
  if (entity == nullptr) return {};
  const NyDbObjectId id = entity->materialId();
  NyDbDatabase* database = entity->database();
  // Only the ByLayer material needs a second lookup. An object outside a database returns its id
  // unresolved, as there is no ByLayer id to compare with; a layer that cannot be opened gives a
  // null id.
  if (database == nullptr || id != database->byLayerMaterial()) return id;
  NyDbObjectPointer<NyDbLayerTableRecord> layer(entity->layerId(), NyDb::kForRead);
  return layer.openStatus() == Korb::eOk ? layer->materialId() : NyDbObjectId();
}

Korb::ErrorStatus setMapperOnEntity(NyGiMapper& mapper, const NyGeMatrix3d& keptTransform, NyDbEntity* entity,
                                    bool adjustOnly) {
  // Only a mapper that follows the object needs the object's frame: a drag step writes to every
  // selected object and should not measure each one.
  if (mapper.autoTransform() == NyGiMapper::kObject) {
    NyGeMatrix3d extentsFrame;
    if (const Korb::ErrorStatus es = mapperFrameFromExtents(entity, extentsFrame); es != Korb::eOk) return es;
    // Solves extentsFrame * transform = keptTransform. With a frame shifted by 10 along X and a
    // kept shift of 12, the mapper stores a shift of 2. The caller's mapper is overwritten for
    // each object, which is why the world transform comes in separately.
    mapper.setTransform(extentsFrame.inverse() * keptTransform);
  }
  if (adjustOnly) return Korb::eOk;
  return entity->setMaterialMapper(mapper, true);
}

Korb::ErrorStatus setMapperOnFace(const NyGiMapper& mapper, NyDbEntity* entity, const NyDbSubentId& face) {
  NyDbMeshEntity* mesh = NyDbMeshEntity::cast(entity);
  if (mesh == nullptr) return Korb::eNotASolidOrMesh;
  return mesh->setSubentMaterialMapper(face, mapper);
}

namespace {

Korb::ErrorStatus setMapperOnItems(const std::vector<SelectionItem>& items, NyGiMapper& mapper,
                                   const NyGeMatrix3d& keptTransform) {
  return walkSelectionItems(
      items, NyDb::kForWrite, [&](NyDbEntity* entity, const std::vector<NyDbSubentId>& faces) {
        if (faces.empty()) return setMapperOnEntity(mapper, keptTransform, entity, false);
        // Prepares the mapper against the whole object without setting it there; all the picked
        // faces then receive that same mapper.
        if (const Korb::ErrorStatus es = setMapperOnEntity(mapper, keptTransform, entity, true);
            es != Korb::eOk)
          return es;
        for (const NyDbSubentId& face : faces) {
          if (const Korb::ErrorStatus es = setMapperOnFace(mapper, entity, face); es != Korb::eOk) return es;
        }
        return Korb::eOk;
      });
}

}  // namespace

Korb::ErrorStatus setMapperOnSelectedEntities(const ads_name set, NyGiMapper& mapper,
                                              const NyGeMatrix3d& keptTransform) {
  std::vector<SelectionItem> items;
  if (const Korb::ErrorStatus es = readSelection(set, items); es != Korb::eOk) return es;
  return setMapperOnItems(items, mapper, keptTransform);
}

Korb::ErrorStatus ApplyMapperToSelection(const ads_name set, const NyGiMapper& mapper) {
  DocLock lock;
  if (const int es = lock.lock(curDoc(), NyAp::kWrite, nullptr, nullptr); es != Korb::eOk) return es;
  // A kObject mapper has its transform rewritten for each object, so the copy takes those changes
  // while the caller's mapper goes on supplying the world transform.
  NyGiMapper copy = mapper;
  return setMapperOnSelectedEntities(set, copy, mapper.transform());
}

Korb::ErrorStatus ApplyMapperToItems(const std::vector<SelectionItem>& items, const NyGiMapper& mapper) {
  DocLock lock;
  if (const int es = lock.lock(curDoc(), NyAp::kWrite, nullptr, nullptr); es != Korb::eOk) return es;
  NyGiMapper copy = mapper;
  return setMapperOnItems(items, copy, mapper.transform());
}

bool gizmoTransformForFrame(NyGeMatrix3d& frame) {
  NyGzService* service = NyGzService::getService();
  if (service == nullptr || activeMapperGizmo == nullptr) return false;
  // A throwaway gizmo of the active gizmo's class turns the frame into a mapper transform, leaving
  // the active gizmo's own shape alone. The frame is overwritten only once that gizmo has been
  // created and set up.
  const std::unique_ptr<NyGzGizmo> temporary(service->createGizmo(activeMapperGizmo->classId()));
  NyGzMaterialMapper* mapper = NyGzMaterialMapper::cast(temporary.get());
  if (mapper == nullptr || mapper->implementation() == nullptr) return false;
  InitMapperGizmoFromMatrix(mapper, nullptr, frame);
  frame = mapper->implementation()->shapeTransform();
  return true;
}

Korb::ErrorStatus fitMapperToEntity(NyGiMapper& mapper, NyDbEntity* entity) {
  if (entity == nullptr) return Korb::eNoEntity;
  // An object whose material does not open, or that gives no usable frame, is passed over with
  // eOk; an error would end the walk in applyGizmoMapperToSelection and leave later objects
  // unfitted.
  if (!materialOpens(materialIdOfEntity(entity))) return Korb::eOk;
  MappingFrame fitted;
  if (accumulateEntityFrame(fitted, entity) != Korb::eOk || !refit(mapper, fitted)) return Korb::eOk;
  setMapperOnEntity(mapper, mapper.transform(), entity, false);
  return Korb::eOk;
}

Korb::ErrorStatus fitMapperToFace(NyGiMapper& mapper, NyDbEntity* entity, const NyDbSubentId& face) {
  if (entity == nullptr) return Korb::eNoEntity;
  NyDbObjectId material;
  const Korb::ErrorStatus es = faceMaterialId(entity, face, material);
  // Not being a mesh is an error that stops the walk; any other failure to get the face's material
  // only skips this face.
  if (es == Korb::eNotASolidOrMesh) return es;
  if (es != Korb::eOk || !materialOpens(material)) return Korb::eOk;
  MappingFrame fitted;
  if (accumulateFaceFrame(fitted, entity, face) != Korb::eOk || !refit(mapper, fitted)) return Korb::eOk;
  setMapperOnFace(mapper, entity, face);
  return Korb::eOk;
}

Korb::ErrorStatus applyGizmoMapperToSelection(const NyGiMapper& mapper) {
  return walkSelection(
      mappingSelection, NyDb::kForWrite, [&](NyDbEntity* entity, const std::vector<NyDbSubentId>& faces) {
        // Each object starts from a fresh copy, since fitting rewrites the transform. Its faces
        // can share the copy: refit replaces the whole transform before a face is written, and a
        // face it fails on is not written.
        NyGiMapper fitted = mapper;
        if (faces.empty()) return fitMapperToEntity(fitted, entity);
        for (const NyDbSubentId& face : faces) {
          if (const Korb::ErrorStatus es = fitMapperToFace(fitted, entity, face); es != Korb::eOk) return es;
        }
        return Korb::eOk;
      });
}

Korb::ErrorStatus resetEntityMapper(NyDbEntity* entity) {
  NyGeMatrix3d extentsFrame;
  // The frame itself goes unused here; measuring it makes an object without usable extents return
  // its error before anything is written.
  if (const Korb::ErrorStatus es = mapperFrameFromExtents(entity, extentsFrame); es != Korb::eOk) return es;
  NyGiMapper mapper;
  fitBoxMapperToEntity(entity, mapper);
  return entity->setMaterialMapper(mapper, true);
}

Korb::ErrorStatus resetMappingOnSelection(const ads_name set) {
  return walkSelection(set, NyDb::kForWrite, [](NyDbEntity* entity, const std::vector<NyDbSubentId>& faces) {
    if (faces.empty()) return resetEntityMapper(entity);
    NyGeMatrix3d extentsFrame;
    if (const Korb::ErrorStatus es = mapperFrameFromExtents(entity, extentsFrame); es != Korb::eOk) return es;
    NyGiMapper mapper;
    fitBoxMapperToEntity(entity, mapper);
    for (const NyDbSubentId& face : faces) {
      if (const Korb::ErrorStatus es = setMapperOnFace(mapper, entity, face); es != Korb::eOk) return es;
    }
    return Korb::eOk;
  });
}
