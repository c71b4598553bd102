#pragma once
// What lies under a pixel of the drawing view: the face of a mesh entity nearest the viewer.
#include <vector>

#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/db/subent_id.h"

namespace Korb {

struct ViewPick {
  NyDbObjectId entity;
  NyDbSubentId face;
};

// The topmost face under the window pixel (y down) in the viewport, among the entities given (all
// of the current space when null); false when nothing lies there.
bool pickAtPixel(const NyGePoint2d& pixel, int viewport, const std::vector<NyDbObjectId>* among,
                 ViewPick& pick);

}  // namespace Korb
