/*
 * Finds the one mapping that the items of a selection share, passing over those with a default
 * mapper. Each item's mapper goes to accumulateMapper, which keeps the projection and transform in
 * the reader and answers eMismatch when one differs. An object's extents frame has to be in the
 * reader before its mappers, since object-relative transforms are converted with it.
 * GetSelectionMapping does this under a document write lock and adds the normalized frame of the
 * selection.
 */
#include "materials/mapper/mapping_reader.h"

#include "core/doc_lock.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/ed/document.h"
#include "materials/mapper/mapping_frame.h"
#include "materials/mapper/selection_walk.h"

namespace {

Korb::ErrorStatus faceMapper(const NyDbEntity* entity, const NyDbSubentId& face, NyGiMapper& mapper) {
  const NyDbMeshEntity* mesh = NyDbMeshEntity::cast(entity);
  if (mesh == nullptr) return Korb::eNotASolidOrMesh;
  const Korb::ErrorStatus es = mesh->getSubentMaterialMapper(face, mapper);
  // A face without a mapper of its own shows its object's.
  if (es == Korb::eNotThatKindOfClass) return entity->materialMapper(mapper);
  return es;
}

}  // namespace

Korb::ErrorStatus accumulateMapper(MappingReader& reader, NyGiMapper mapper) {
  // With stopAtFirst, eUserBreak is the good answer that ends the reading early;
  // readSelectionMapping accepts it as success.
  const Korb::ErrorStatus found = reader.stopAtFirst ? Korb::eUserBreak : Korb::eOk;
  if (mapper == NyGiMapper()) return found;
  if (reader.projection != 0 && mapper.projection() != reader.projection) return Korb::eMismatch;
  // A projection of 0 accepts any kind, and the first mapper that counts then fixes it for the
  // rest.
  if (reader.projection == 0) reader.projection = mapper.projection();
  if (mapper.autoTransform() == NyGiMapper::kObjectFrame) {
    // The mapper's own transform applies first, then the object's box; without this, transforms
    // relative to different objects could not be compared.
    mapper.setTransform(reader.extentsFrame * mapper.transform());
  }
  if (reader.mapper != NyGiMapper() && !mapper.transform().isEqualTo(reader.mapper.transform())) {
    return Korb::eMismatch;
  }
  reader.mapper = mapper;
  return found;
}

Korb::ErrorStatus readEntityMapper(MappingReader& reader, const NyDbEntity* entity) {
  if (entity == nullptr) return Korb::eNoEntity;
  if (const Korb::ErrorStatus es = mapperFrameFromExtents(entity, reader.extentsFrame); es != Korb::eOk)
    return es;
  NyGiMapper mapper;
  if (const Korb::ErrorStatus es = entity->materialMapper(mapper); es != Korb::eOk) return es;
  return accumulateMapper(reader, mapper);
}

Korb::ErrorStatus readSelectionMappers(const ads_name set, MappingReader& reader) {
  return walkSelection(set, NyDb::kForRead, [&](NyDbEntity* entity, const std::vector<NyDbSubentId>& faces) {
    if (faces.empty()) return readEntityMapper(reader, entity);
    // Read once per object: the faces share the extents of the whole entity, not of each face.
    if (const Korb::ErrorStatus es = mapperFrameFromExtents(entity, reader.extentsFrame); es != Korb::eOk)
      return es;
    for (const NyDbSubentId& face : faces) {
      NyGiMapper mapper;
      if (const Korb::ErrorStatus es = faceMapper(entity, face, mapper); es != Korb::eOk) return es;
      if (const Korb::ErrorStatus es = accumulateMapper(reader, mapper); es != Korb::eOk) return es;
    }
    return Korb::eOk;
  });
}

Korb::ErrorStatus readSelectionMapping(const ads_name set, int& projection, NyGeMatrix3d& transform,
                                       bool stopAtFirst) {
  MappingReader reader;
  reader.projection = projection;
  reader.stopAtFirst = stopAtFirst;
  const Korb::ErrorStatus es = readSelectionMappers(set, reader);
  if (es != Korb::eOk && !(es == Korb::eUserBreak && stopAtFirst)) return es;
  if (reader.mapper == NyGiMapper()) return Korb::eMismatch;
  // The outputs are written only here, so a failed read leaves the caller's projection and
  // transform as they were.
  transform = reader.mapper.transform();
  projection = reader.projection;
  return Korb::eOk;
}

// The transform pointer is both input and output: null on entry means that the matrix is not
// wanted, and it is set to null when the read fails.
Korb::ErrorStatus GetSelectionMapping(const ads_name set, int& projection, NyGeMatrix3d*& transform,
                                      NyGeMatrix3d& frame) {
  DocLock lock;
  if (const int es = lock.lock(curDoc(), NyAp::kWrite, nullptr, nullptr); es != Korb::eOk) return es;
  NyGeMatrix3d common;
  const Korb::ErrorStatus read = readSelectionMapping(set, projection, common, false);
  if (read != Korb::eOk) {
    transform = nullptr;
  } else if (transform != nullptr) {
    *transform = common;
  }
  // With a projection given by the caller, a failed read still goes on to the frame and can end in
  // eOk, so the null transform is the sign that no common mapping was found. With projection 0
  // there is nothing to prepare a frame for, and the read's status is returned.
  if (projection == 0) return read;
  MappingFrame fitted;
  if (const Korb::ErrorStatus es = selectionFrame(set, fitted); es != Korb::eOk) return es;
  if (!fitted.valid) return Korb::eMismatch;
  NyGeMatrix3d prepared = fitted.frame;
  if (normalizeMapperFrame(prepared, projection) != Korb::eOk) return Korb::eMismatch;
  frame = prepared;
  return Korb::eOk;
}
