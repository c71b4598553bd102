#pragma once
// The base of the objects drawn in a block (model space, paper space): its layer, its material and
// whether it is shown.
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
  NyDb::Visibility visibility() const { return visibility_; }
  Korb::ErrorStatus setVisibility(NyDb::Visibility visibility);
  // Layer "0" and the ByLayer material of the database where the entity has none.
  void setDatabaseDefaults(NyDbDatabase* database);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  NyDbObjectId layerId_;
  NyDbObjectId materialId_;
  NyDb::Visibility visibility_ = NyDb::kVisible;
};
