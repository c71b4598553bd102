/*
 * Finds the mesh face nearest the viewer under a window pixel. pickAtPixel takes the eye from the
 * viewport's view and goes through the candidate entities, pickOnMesh projects their triangles to
 * pixels, and depthAt tests the pixel and works out its depth. The nearest depth so far is carried
 * from mesh to mesh, so the entities' order matters only for equal depths.
 */
#include "host/ed/view_pick.h"

#include <algorithm>
#include <limits>

#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"

namespace Korb {

namespace {

struct Eye {
  NyGePoint3d position;
  NyGeVector3d direction;
};

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line from o
// to a the point b lies.
double cross(const NyGePoint2d& o, const NyGePoint2d& a, const NyGePoint2d& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The depth along the view at the pixel when the projected triangle covers it.
bool depthAt(const NyGePoint2d (&corner)[3], const double (&depth)[3], const NyGePoint2d& pixel,
             double& out) {
  const double area = cross(corner[0], corner[1], corner[2]);
  // A triangle seen edge-on has no area, and the weights below would divide by zero.
  if (area == 0) return false;
  // The weights say how near the pixel is to each corner. Dividing by the signed area makes them
  // independent of the winding. For corners (0,0), (4,0), (0,4) and pixel (1,1) the area is 16 and
  // the weights are 0.5, 0.25 and 0.25.
  const double w0 = cross(corner[1], corner[2], pixel) / area;
  const double w1 = cross(corner[2], corner[0], pixel) / area;
  const double w2 = 1 - w0 - w1;
  // A weight of zero passes, so a pixel exactly on an edge belongs to the triangle.
  if (w0 < 0 || w1 < 0 || w2 < 0) return false;
  out = w0 * depth[0] + w1 * depth[1] + w2 * depth[2];
  return true;
}

void pickOnMesh(const NyDbMeshEntity& mesh, const NyDbObjectId& id, const Eye& eye, int viewport,
                const NyGePoint2d& pixel, double& nearest, ViewPick& pick, bool& found) {
  std::vector<NyGePoint3d> vertices;
  mesh.getVertices(vertices);
  for (const NyDbMeshTriangle& triangle : mesh.triangles()) {
    NyGePoint2d corner[3];
    double depth[3];
    bool visible = true;
    // The loop stops at the first corner that cannot be projected. The remaining corners are then
    // unset, and the test of visible below keeps depthAt from reading them.
    for (int k = 0; k < 3 && visible; ++k) {
      const NyGePoint3d& vertex = vertices[triangle.vertices[k]];
      visible = nygsWorldToWindowPixel(viewport, vertex, corner[k]);
      // Depth is measured along the view direction and not as the distance to the eye, so points
      // on a plane facing the viewer are equally deep.
      depth[k] = (vertex - eye.position).dotProduct(eye.direction);
    }
    double at = 0;
    // The strict comparison keeps the face found first when two are equally deep.
    if (visible && depthAt(corner, depth, pixel, at) && at < nearest) {
      nearest = at;
      pick = {id, NyDbSubentId(NyDb::kFaceSubentType, triangle.face)};
      found = true;
    }
  }
}

std::vector<NyDbObjectId> currentSpaceEntities() {
  std::vector<NyDbObjectId> ids;
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return ids;
  NyDbObjectPointer<NyDbBlockTableRecord> space(nyedCurrentSpaceId(database), NyDb::kForRead);
  if (!space) return ids;
  for (auto it = space->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    if (it->getEntityId(id) == Korb::eOk) ids.push_back(id);
  }
  return ids;
}

}  // namespace

bool pickAtPixel(const NyGePoint2d& pixel, int viewport, const std::vector<NyDbObjectId>* among,
                 ViewPick& pick) {
  const NyGsView* view = nygsGetCurrentGsView(viewport, true);
  if (view == nullptr) return false;
  const Eye eye{view->position(), (view->target() - view->position()).normal()};
  // Null means the current space; an empty list is taken as given and finds nothing.
  const std::vector<NyDbObjectId> all =
      among == nullptr ? currentSpaceEntities() : std::vector<NyDbObjectId>{};
  double nearest = std::numeric_limits<double>::max();
  bool found = false;
  for (const NyDbObjectId& id : among != nullptr ? *among : all) {
    NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
    // Ids that do not open as a mesh are passed over.
    if (mesh) pickOnMesh(*mesh.object(), id, eye, viewport, pixel, nearest, pick, found);
  }
  return found;
}

}  // namespace Korb
