#pragma once
// The base of the objects drawn in a block (model space, paper space): its layer, its material with
// the mapper that lays the material's textures on it, and whether it is shown.
#include "hostapi/db/extents.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/object.h"

class KORB_API NyDbEntity : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbEntity);
  NyDbEntity();
  ~NyDbEntity() override;

  NyDbObjectId blockId() const { return ownerId(); }
  NyDbObjectId layerId() const { return layerId_; }
  Korb::ErrorStatus setLayer(const NyDbObjectId& layerId);
  // The entity's material: a material of the drawing, or its ByLayer or ByBlock material.
  NyDbObjectId materialId() const { return materialId_; }
  // With doSubents the faces of an entity that has them take the material as well.
  virtual Korb::ErrorStatus setMaterial(const NyDbObjectId& materialId, bool doSubents = true);
  // The default mapper when it was given none.
  Korb::ErrorStatus materialMapper(NyGiMapper& mapper) const;
  // A mapper with the auto-transform kObject is kept, and answered, as kObjectFrame: its transform
  // is then relative to the frame of the entity's extents. With doSubents the faces of an entity
  // that has them drop their own mappers and take this one.
  virtual Korb::ErrorStatus setMaterialMapper(const NyGiMapper& mapper, bool doSubents = true);
  NyDb::Visibility visibility() const { return visibility_; }
  Korb::ErrorStatus setVisibility(NyDb::Visibility visibility);
  // Layer "0" and the ByLayer material of the database where the entity has none.
  void setDatabaseDefaults(NyDbDatabase* database);

  // Moves the entity's geometry and its world-placed mapper; eNotApplicable for a kind of entity that
  // cannot be transformed here.
  virtual Korb::ErrorStatus transformBy(const NyGeMatrix3d& transform);
  // A new entity of the same class and fields, transformed; the caller owns it.
  Korb::ErrorStatus getTransformedCopy(const NyGeMatrix3d& transform, NyDbEntity*& copy) const;
  // The world-aligned extents of its geometry; eNotApplicable for a kind without geometry here,
  // eInvalidExtents for one without points.
  virtual Korb::ErrorStatus getGeomExtents(NyDbExtents& extents) const;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 protected:
  // eOk for an id a material of this entity may take (a material of its database), else why not.
  Korb::ErrorStatus checkMaterialReference(const NyDbObjectId& materialId) const;
  // The mapper as it is kept, for a derived class that moves it with its geometry.
  NyGiMapper& keptMapper() { return mapper_; }

 private:
  NyDbObjectId layerId_;
  NyDbObjectId materialId_;
  NyDb::Visibility visibility_ = NyDb::kVisible;
  NyGiMapper mapper_;
};
