/*
 * Fills a job with what to render: the id of the current space and a crop rectangle in viewport
 * pixels. The rectangle starts as the whole viewport, and the crop procedure then replaces it with
 * a window picked by the user. The picked corners go from user coordinates through world
 * coordinates to window pixels (y down), and are then clamped to the drawing view and flipped to
 * viewport pixels (y up). Each stage can end the selection early with a status, so after a
 * cancelled crop the job already holds the space and the whole-viewport rectangle.
 */
#include "render/render_region.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/coordinates.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/scene/render_global.h"
#include "render/render_help_scope.h"
#include "render/render_job.h"
#include "render/render_strings.h"

namespace {

// Bounds are inclusive, so the defaults, 0 to -1 both ways, span no pixel if the host fills
// nothing in.
struct ViewportExtents {
  int left = 0;
  int bottom = 0;
  int right = -1;
  int top = -1;
};

ViewportExtents viewportExtents(int viewportNumber) {
  ViewportExtents extents;
  nygsGetViewportInfo(viewportNumber, extents.left, extents.bottom, extents.right, extents.top);
  return extents;
}

// The current space, when it has something to render.
std::optional<NyDbObjectId> renderableSpace() {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    return std::nullopt;
  }
  const NyDbObjectId spaceId = nyedCurrentSpaceId(database);
  NyDbObjectPointer<NyDbBlockTableRecord> space(spaceId, NyDb::kForRead);
  if (!space) {
    return std::nullopt;
  }
  const auto entities = space->newIterator();
  if (entities->done()) {
    return std::nullopt;
  }
  NyDbEntity* first = nullptr;
  // The first entity is opened as proof that there is something to render; if it cannot be opened,
  // the space is answered like an empty one.
  if (entities->getEntity(first, NyDb::kForRead) != Korb::eOk || first == nullptr) {
    return std::nullopt;
  }
  // getEntity leaves the entity open for the caller, and an object left open for read would block
  // a later open for write.
  first->close();
  return spaceId;
}

struct Corners {
  ads_point first;
  ads_point second;
};

// The two corners of the crop window; none when either prompt was not answered with a point.
std::optional<Corners> askCropCorners() {
  Corners corners{};
  if (nyedGetPoint(nullptr, resourceString(kStrCropFirstCorner).c_str(), corners.first) != RTNORM) {
    return std::nullopt;
  }
  if (nyedGetCorner(corners.first, resourceString(kStrCropOppositeCorner).c_str(), corners.second) !=
      RTNORM) {
    return std::nullopt;
  }
  return corners;
}

// A selection that fails or finds nothing counts as no crossing. The set itself is not kept, only
// the fact that its length is above zero.
bool windowCrossesObjects(const Corners& corners) {
  ads_name crossing{};
  if (nyedSSGet(L"_C", corners.first, corners.second, nullptr, crossing) != RTNORM) {
    return false;
  }
  int length = 0;
  const bool found = nyedSSLength(crossing, &length) == RTNORM && length > 0;
  // Freed whatever the length query answered, because the host holds a selection set until it is
  // given back.
  nyedSSFree(crossing);
  return found;
}

// A corner in pixels of the drawing view window (y down); none when it cannot be placed.
std::optional<NyGePoint2d> windowPixel(const ads_point corner, int viewportNumber) {
  ads_point world;
  // The prompts answer in the user coordinate system while the pixel conversion takes world
  // points; without this step a moved or rotated UCS would put the window elsewhere.
  if (nyedTrans(corner, NYED_UCS, NYED_WCS, 0, world) != RTNORM) {
    return std::nullopt;
  }
  NyGePoint2d pixel;
  if (!nygsWorldToWindowPixel(viewportNumber, {world[0], world[1], world[2]}, pixel)) {
    return std::nullopt;
  }
  return pixel;
}

// The window spanned by the corners, inside the drawing view, in pixels of the viewport (y up).
RenderCropRect cropWindow(const Corners& corners, int viewportNumber) {
  const std::optional<NyGePoint2d> a = windowPixel(corners.first, viewportNumber);
  const std::optional<NyGePoint2d> b = windowPixel(corners.second, viewportNumber);
  if (!a || !b) {
    // The order is left, top, right, bottom. Right lies below left and top below bottom, so
    // clamping in renderRectangle cannot turn it into a real area.
    return {0, -1, -1, 0};  // nothing of the viewport
  }
  int clientLeft = 0, clientTop = 0, clientRight = 0, clientBottom = 0;
  nygsGetDrawingViewClientRect(clientLeft, clientTop, clientRight, clientBottom);
  // The corners may be picked in any order, so min and max sort them before each side is rounded
  // to the nearest pixel and held inside the client area.
  const int left = std::max(clientLeft, static_cast<int>(std::lround(std::min(a->x, b->x))));
  const int right = std::min(clientRight, static_cast<int>(std::lround(std::max(a->x, b->x))));
  const int top = std::max(clientTop, static_cast<int>(std::lround(std::min(a->y, b->y))));
  const int bottom = std::min(clientBottom, static_cast<int>(std::lround(std::max(a->y, b->y))));
  const int height = clientBottom - clientTop;
  const ViewportExtents viewport = viewportExtents(viewportNumber);
  // In a client area 600 high, with the viewport's lower left at (200, 0), a window from x 250, y
  // 100 to x 450, y 300 becomes left 50, top 500, right 250, bottom 300.
  return {left - viewport.left, (height - top) - viewport.bottom, right - viewport.left,
          (height - bottom) - viewport.bottom};
}

// The rubber band of the corner prompts goes; the viewport is drawn anew.
void refreshViewport(int viewportNumber) {
  const ViewportExtents viewport = viewportExtents(viewportNumber);
  nygsRemoveTemporaryGraphics(viewportNumber);
  nygsRedrawShortTermGraphics(viewportNumber, viewport.left, viewport.bottom, viewport.right, viewport.top);
  int clientLeft = 0, clientTop = 0, clientRight = 0, clientBottom = 0;
  nygsGetDrawingViewClientRect(clientLeft, clientTop, clientRight, clientBottom);
  const int height = clientBottom - clientTop;
  // The invalidated area is y down again, with right and bottom one past the last pixel: at height
  // 600, viewport rows 0 to 299 become 300 to 600.
  nygsInvalidateDrawingView(viewport.left, height - 1 - viewport.top, viewport.right + 1,
                            height - viewport.bottom, false);
  nygsUpdateDrawingView();
}

void clearPickFirst() {
  nyedSSSetFirst(nullptr, nullptr);
}

int selectCropWindow(RenderJob& job) {
  const RenderHelpScope help(L"RENDERCROP");
  const std::optional<Corners> corners = askCropCorners();
  if (!corners) {
    return kRegionCancelled;
  }
  // Tested before setCropRect, so a window that crosses nothing leaves the job's rectangle as it
  // was.
  if (!windowCrossesObjects(*corners)) {
    return kRegionNothingToRender;
  }
  const int viewportNumber = getIntSysVar(L"CVPORT");
  job.setCropRect(cropWindow(*corners, viewportNumber));
  refreshViewport(viewportNumber);
  return kRegionReady;
}

}  // namespace

int selectRenderRegion(RenderJob& job) {
  const std::optional<NyDbObjectId> space = renderableSpace();
  if (!space) {
    return kRegionNothingToRender;
  }
  job.objects().push_back(*space);
  const ViewportExtents viewport = viewportExtents(job.viewportNumber());
  // These are offsets from the viewport's own corner, inclusive at the far side: a viewport from
  // (200, 0) to (999, 599) gives left 0, top 599, right 799, bottom 0.
  job.setCropRect({0, viewport.top - viewport.bottom, viewport.right - viewport.left, 0});
  if (job.renderGlobal().procedure() == NyDbRenderGlobal::kCrop) {
    const int chosen = selectCropWindow(job);
    if (chosen != kRegionReady) {
      return chosen;
    }
  }
  // Reached only on success, so a cancelled or empty crop leaves the user's selection in place.
  clearPickFirst();
  return kRegionReady;
}
