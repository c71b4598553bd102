#pragma once
// Writing mappers to objects and faces: as given, refitted to each object through the active
// gizmo's shape, or reset to the box mapper fitted to each object.
#include "hostapi/db/geometry.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/object_id.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/status.h"
#include "materials/mapper/selection_walk.h"

class NyDbEntity;

// The entity's material; its layer's for the ByLayer material.
NyDbObjectId materialIdOfEntity(const NyDbEntity* entity);
// A mapper with auto-transform kObject is given relative to the entity's extents frame, from the kept
// world transform. With adjustOnly the mapper is only prepared, not set.
Korb::ErrorStatus setMapperOnEntity(NyGiMapper& mapper, const NyGeMatrix3d& keptTransform, NyDbEntity* entity,
                                    bool adjustOnly);
Korb::ErrorStatus setMapperOnFace(const NyGiMapper& mapper, NyDbEntity* entity, const NyDbSubentId& face);
Korb::ErrorStatus setMapperOnSelectedEntities(const ads_name set, NyGiMapper& mapper,
                                              const NyGeMatrix3d& keptTransform);
// Under a write lock of the current document (eNoDocument without one).
Korb::ErrorStatus ApplyMapperToSelection(const ads_name set, const NyGiMapper& mapper);
// The same over a set's items read before.
Korb::ErrorStatus ApplyMapperToItems(const std::vector<SelectionItem>& items, const NyGiMapper& mapper);
// The frame replaced by the mapper transform that a gizmo of the active gizmo's kind gives it; false
// when there is no such gizmo (nothing changes then).
bool gizmoTransformForFrame(NyGeMatrix3d& frame);
// Refit the mapper to the object or face; what cannot be fitted is left as it was (eOk).
Korb::ErrorStatus fitMapperToEntity(NyGiMapper& mapper, NyDbEntity* entity);
Korb::ErrorStatus fitMapperToFace(NyGiMapper& mapper, NyDbEntity* entity, const NyDbSubentId& face);
// Refits on every object and face of the command's selection.
Korb::ErrorStatus applyGizmoMapperToSelection(const NyGiMapper& mapper);
Korb::ErrorStatus resetEntityMapper(NyDbEntity* entity);
// A selected face gets the box mapper fitted to its whole object.
Korb::ErrorStatus resetMappingOnSelection(const ads_name set);
