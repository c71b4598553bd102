#pragma once
// What a row of the light list holds: the light's name, type (the drawable type code: 1 distant,
// 2 point, 3 spot, 10 web) and id, and the name's collation key that the sort compares, with the
// name's rank among the names of the last reload. The row owns it as its item data.
#include <cstdint>
#include <string>

#include "hostapi/db/object_id.h"
#include "lighting/light_name_collation.h"

struct LightListItem {
  LightListItem(std::wstring lightName, int lightType, const NyDbObjectId& lightId)
      : name(std::move(lightName)), type(lightType), id(lightId), nameKey(lightNameKey(name)) {}

  std::wstring name;
  int type = 0;
  NyDbObjectId id;
  std::string nameKey;
  // The place of the name among those of the reload that made the item (equal names share one);
  // kUnranked for an item made or renamed since. Two ranked items compare by rank alone, so a sort
  // of many rows need not read their keys.
  static constexpr std::uint32_t kUnranked = UINT32_MAX;
  std::uint32_t nameRank = kUnranked;
};
