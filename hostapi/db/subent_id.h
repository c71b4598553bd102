#pragma once
// A sub-entity of an entity: its kind and its index (faces count from 1). The null sub-entity (kind
// 0, index -1) stands for the whole entity.
#include "hostapi/db/db_types.h"

class NyDbSubentId {
 public:
  constexpr NyDbSubentId() = default;
  constexpr NyDbSubentId(NyDb::SubentType type, long index) : type_(type), index_(index) {}
  static constexpr NyDbSubentId kNull() { return {}; }

  constexpr NyDb::SubentType type() const { return type_; }
  constexpr long index() const { return index_; }
  constexpr void setType(NyDb::SubentType type) { type_ = type; }
  constexpr void setIndex(long index) { index_ = index; }
  friend constexpr bool operator==(const NyDbSubentId&, const NyDbSubentId&) = default;

 private:
  NyDb::SubentType type_ = NyDb::kNullSubentType;
  long index_ = -1;
};
