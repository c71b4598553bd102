/*
 * Breaks a surface into one region for each mesh face, carrying over its layer, material and
 * material mapping.
 */
#include "hostapi/db/surface.h"

#include <memory>

#include "hostapi/db/region.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSurface, NyDbMeshEntity)

NyDbSurface::NyDbSurface() = default;
NyDbSurface::~NyDbSurface() = default;

Korb::ErrorStatus NyDbSurface::explode(std::vector<NyDbEntity*>& pieces) const {
  std::vector<std::unique_ptr<NyDbEntity>> made;
  NyGiMapper mapper;
  materialMapper(mapper);
  for (int face = 1; face <= numFaces(); ++face) {
    std::vector<NyGePoint3d> loop;
    getFaceVertices(NyDbSubentId(NyDb::kFaceSubentType, face), loop);
    auto region = std::make_unique<NyDbRegion>();
    if (const Korb::ErrorStatus es = region->setLoop(loop); es != Korb::eOk) return es;
    if (!layerId().isNull()) region->setLayer(layerId());
    if (!materialId().isNull()) region->setMaterial(materialId());
    region->setMaterialMapper(mapper);
    made.push_back(std::move(region));
  }
  // The caller gets ownership of the raw pointers only once every face has become a region. Until
  // then the unique_ptrs hold them, so an early return frees the regions made so far and leaves
  // pieces unchanged.
  for (auto& piece : made) pieces.push_back(piece.release());
  return Korb::eOk;
}
