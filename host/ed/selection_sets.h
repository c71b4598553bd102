#pragma once
// The stand-in's selection sets, for tests: the pick-first set and how many sets are still held.
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void setPickFirstSelection(std::vector<NyDbObjectId> ids);
KORB_API const std::vector<NyDbObjectId>& pickFirstSelection();
KORB_API std::size_t heldSelectionSets();
// Frees every set and clears the pick-first set.
KORB_API void resetSelectionSets();

}  // namespace Korb
