#pragma once
// The state that the MATERIALMAP command, the mapper gizmos and the gizmo menu window share.
#include "hostapi/db/resbuf.h"

class CGizmoMenuWnd;
class NyGzMaterialMapper;

// The command's mapping types.
enum MappingType : int {
  kMappingPlanar = 1,
  kMappingBox = 2,
  kMappingSpherical = 3,
  kMappingCylindrical = 4
};

// The last mapping type chosen (Planar at load): the type of a gizmo that starts and of a Fit.
extern int mappingType;
// 1 Move, 2 Rotate (Move at load): the sub-gizmo a mapper gizmo shows.
extern int gizmoEditMode;
// The gizmo being edited, owned by the document's gizmo manager; none outside an edit.
extern NyGzMaterialMapper* activeMapperGizmo;
// The objects and faces being mapped; both words 0 when there is no such set.
extern ads_name mappingSelection;
// The gizmo menu window, made when the edit loop first needs it.
extern CGizmoMenuWnd* gizmoMenuWindow;

void deleteGizmoMenuWindow();

// The mapper projection of a mapping type (0 for none) and the type of a projection (0 for none).
int projectionOfMappingType(int type);
int mappingTypeOfProjection(int projection);
// The gizmo class id of a mapping type, or null.
const wchar_t* gizmoClassIdOfMappingType(int type);
