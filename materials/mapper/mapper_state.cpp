/*
 * Defines the state shared during an edit and one table tying each mapping type to its projection
 * and gizmo class id. All three lookups scan that table, so a new type needs just one more row.
 */
#include "materials/mapper/mapper_state.h"

#include <array>

#include "materials/mapper/gizmo_menu_window.h"
#include "materials/mapper/gizmo_registration.h"

int mappingType = kMappingPlanar;
int gizmoEditMode = 1;
NyGzMaterialMapper* activeMapperGizmo = nullptr;
ads_name mappingSelection = {0, 0};
CGizmoMenuWnd* gizmoMenuWindow = nullptr;

// The pointer is nulled after the delete, so a second call does nothing.
void deleteGizmoMenuWindow() {
  delete gizmoMenuWindow;
  gizmoMenuWindow = nullptr;
}

namespace {

struct MappingTypeRow {
  int type;
  int projection;
  const wchar_t* classId;
};

// Mapping types and projections number sphere and cylinder the other way round.
constexpr std::array<MappingTypeRow, 4> kMappingTypes = {{
    {kMappingPlanar, 1, kPlanarGizmoId},
    {kMappingBox, 2, kBoxGizmoId},
    {kMappingSpherical, 4, kSphericalGizmoId},
    {kMappingCylindrical, 3, kCylindricalGizmoId},
}};

}  // namespace

// Type 3 gives projection 4, and type 4 gives projection 3; an unlisted type gives 0.
int projectionOfMappingType(int type) {
  for (const MappingTypeRow& row : kMappingTypes) {
    if (row.type == type) return row.projection;
  }
  return 0;
}

int mappingTypeOfProjection(int projection) {
  for (const MappingTypeRow& row : kMappingTypes) {
    if (row.projection == projection) return row.type;
  }
  return 0;
}

const wchar_t* gizmoClassIdOfMappingType(int type) {
  for (const MappingTypeRow& row : kMappingTypes) {
    if (row.type == type) return row.classId;
  }
  return nullptr;
}
