#pragma once
// One value of a result-buffer chain in C++ form: how objects keep their extended data and
// xrecords keep their chains. Ids stay ids (the chain form carries them as entity names).
#include <string>
#include <variant>
#include <vector>

#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

struct resbuf;

struct NyDbResbufItem {
  using Value =
      std::variant<std::monostate, std::wstring, double, NyGePoint3d, short, std::int32_t, NyDbObjectId>;
  short code = 0;
  Value value;
  friend bool operator==(const NyDbResbufItem&, const NyDbResbufItem&) = default;
};

using NyDbResbufItems = std::vector<NyDbResbufItem>;

// The items of a chain; eInvalidInput (nothing filled) when a code is unknown or a string is null.
KORB_API Korb::ErrorStatus nydbItemsFromChain(const resbuf* chain, NyDbResbufItems& items);
// A new chain of the items (the caller frees it with nyutRelRb); null for an empty list.
KORB_API resbuf* nydbChainFromItems(const NyDbResbufItems& items);
