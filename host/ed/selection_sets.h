#pragma once
// The stand-in's selection sets: what a set holds, the pick-first set, the object prompt's settings,
// and, for tests, how many sets are still held.
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/db/subent_id.h"
#include "hostapi/korb_api.h"

namespace Korb {

// An entity of a set with the sub-entities picked on it (none: the whole entity).
struct SelectedEntity {
  NyDbObjectId id;
  std::vector<NyDbSubentId> subents;
  friend bool operator==(const SelectedEntity&, const SelectedEntity&) = default;
};

// Holds a new set and answers its name's first word.
KORB_API std::int64_t holdSelectionSet(std::vector<SelectedEntity> entities);
KORB_API void setPickFirstSelection(std::vector<NyDbObjectId> ids);
KORB_API void setPickFirstSelection(std::vector<SelectedEntity> entities);
KORB_API std::vector<NyDbObjectId> pickFirstSelection();
KORB_API std::size_t heldSelectionSets();
// The sub-entity kinds the object prompt picks, and whether picks on solids go to their body.
KORB_API const std::vector<NyDb::SubentType>& selectableSubentTypes();
KORB_API bool alwaysPickOnSolidBody();
// Frees every set, clears the pick-first set and the prompt's settings.
KORB_API void resetSelectionSets();

}  // namespace Korb
