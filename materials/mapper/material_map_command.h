#pragma once
// MATERIALMAP: the selection of objects and faces to map, the mapping-type prompt, the copy of one
// object's mapping to others and the reset to box mappings fitted to each object.
#include <cstdint>

#include "hostapi/db/resbuf.h"

// A selection set that this command holds and frees once.
class HeldSelectionSet {
 public:
  HeldSelectionSet() = default;
  ~HeldSelectionSet() { free(); }
  HeldSelectionSet(const HeldSelectionSet&) = delete;
  HeldSelectionSet& operator=(const HeldSelectionSet&) = delete;

  // Frees the set held until now and holds the one named.
  void take(const ads_name name);
  void free();
  bool held() const { return held_; }
  const std::int64_t* name() const { return name_; }

 private:
  ads_name name_ = {0, 0};
  bool held_ = false;
};

void MaterialMapCommand();
// The count of mappable items picked, -1 when the selection was cancelled or failed.
int SelectMappingObjects(HeldSelectionSet& set, bool copyMode);
// Drops what cannot take a mapping (objects that cannot be opened for write, sub-entities other
// than faces) and says so; the count of items kept, or -1 when a selection-set call fails.
int filterMappableObjects(const ads_name set);
void PromptMappingType(HeldSelectionSet& set);
void CopyMapping(HeldSelectionSet& set);
