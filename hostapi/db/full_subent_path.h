#pragma once
// A sub-entity named by the entity that holds it and its id within that entity.
#include <vector>

#include "hostapi/db/object_id.h"
#include "hostapi/db/subent_id.h"

class NyDbFullSubentPath {
 public:
  NyDbFullSubentPath() = default;
  NyDbFullSubentPath(const NyDbObjectId& entity, const NyDbSubentId& subent)
      : ids_{entity}, subent_(subent) {}

  const std::vector<NyDbObjectId>& objectIds() const { return ids_; }
  const NyDbSubentId& subentId() const { return subent_; }

 private:
  std::vector<NyDbObjectId> ids_;
  NyDbSubentId subent_;
};
