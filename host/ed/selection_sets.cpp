#include "host/ed/selection_sets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/mesh_entity.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/win/text.h"

namespace {

struct SelectionSets {
  std::map<std::int64_t, std::vector<NyDbObjectId>> sets;
  std::int64_t nextName = 1;
  std::vector<NyDbObjectId> pickFirst;
};

SelectionSets& selection() {
  static SelectionSets instance;
  return instance;
}

// A window of the drawing view in window pixels.
struct PixelBox {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void include(const NyGePoint2d& pixel) {
    left = std::min(left, pixel.x);
    right = std::max(right, pixel.x);
    top = std::min(top, pixel.y);
    bottom = std::max(bottom, pixel.y);
  }
  bool empty() const { return left > right; }
  bool meets(const PixelBox& other) const {
    return !empty() && !other.empty() && left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
};

int currentViewport() {
  NyVariableValue value;
  if (nyedGetVarValue(L"CVPORT", value) != RTNORM || !std::holds_alternative<short>(value)) {
    return 0;
  }
  return std::get<short>(value);
}

// Where a mesh entity lies on screen; an entity without vertices in view lies nowhere.
PixelBox screenBox(const NyDbMeshEntity& mesh, int viewport) {
  PixelBox box;
  std::vector<NyGePoint3d> vertices;
  mesh.getVertices(vertices);
  for (const NyGePoint3d& vertex : vertices) {
    NyGePoint2d pixel;
    if (nygsWorldToWindowPixel(viewport, vertex, pixel)) {
      box.include(pixel);
    }
  }
  return box;
}

// The entities of the current space whose shape, as seen in the viewport, meets the window. Only
// meshes have a shape the stand-in can see.
std::vector<NyDbObjectId> crossingEntities(const NyDbDatabase& database, const PixelBox& window,
                                           int viewport) {
  std::vector<NyDbObjectId> found;
  NyDbObjectPointer<NyDbBlockTableRecord> space(nyedCurrentSpaceId(&database), NyDb::kForRead);
  if (!space) {
    return found;
  }
  for (auto it = space->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    it->getEntityId(id);
    NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
    if (mesh && screenBox(*mesh.object(), viewport).meets(window)) {
      found.push_back(id);
    }
  }
  return found;
}

bool isCrossingMode(const wchar_t* mode) {
  return mode != nullptr && (Korb::equalsNoCase(mode, L"_C") || Korb::equalsNoCase(mode, L"C"));
}

std::vector<NyDbObjectId>* heldSet(const ads_name set) {
  if (set == nullptr) {
    return nullptr;
  }
  auto found = selection().sets.find(set[0]);
  return found != selection().sets.end() ? &found->second : nullptr;
}

}  // namespace

int nyedSSGet(const wchar_t* mode, const ads_real* corner1, const ads_real* corner2, const resbuf* /*filter*/,
              ads_name set) {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (!isCrossingMode(mode) || corner1 == nullptr || corner2 == nullptr || database == nullptr ||
      set == nullptr) {
    return RTERROR;
  }
  const int viewport = currentViewport();
  PixelBox window;
  for (const ads_real* corner : {corner1, corner2}) {
    NyGePoint2d pixel;
    if (!nygsWorldToWindowPixel(viewport, {corner[0], corner[1], corner[2]}, pixel)) {
      return RTERROR;
    }
    window.include(pixel);
  }
  const std::int64_t name = selection().nextName++;
  selection().sets[name] = crossingEntities(*database, window, viewport);
  set[0] = name;
  set[1] = 0;
  return RTNORM;
}

int nyedSSLength(const ads_name set, int* length) {
  const std::vector<NyDbObjectId>* held = heldSet(set);
  if (held == nullptr || length == nullptr) {
    return RTERROR;
  }
  *length = static_cast<int>(held->size());
  return RTNORM;
}

int nyedSSFree(const ads_name set) {
  if (heldSet(set) == nullptr) {
    return RTERROR;
  }
  selection().sets.erase(set[0]);
  return RTNORM;
}

int nyedSSSetFirst(const ads_name pickFirst, const ads_name /*grips*/) {
  if (pickFirst == nullptr) {
    selection().pickFirst.clear();
    return RTNORM;
  }
  const std::vector<NyDbObjectId>* held = heldSet(pickFirst);
  if (held == nullptr) {
    return RTERROR;
  }
  selection().pickFirst = *held;
  return RTNORM;
}

namespace Korb {

void setPickFirstSelection(std::vector<NyDbObjectId> ids) {
  selection().pickFirst = std::move(ids);
}
const std::vector<NyDbObjectId>& pickFirstSelection() {
  return selection().pickFirst;
}
std::size_t heldSelectionSets() {
  return selection().sets.size();
}

void resetSelectionSets() {
  selection().sets.clear();
  selection().pickFirst.clear();
}

}  // namespace Korb
