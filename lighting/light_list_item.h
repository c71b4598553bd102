#pragma once
// What a row of the light list holds: the light's name, type (the drawable type code: 1 distant,
// 2 point, 3 spot, 10 web) and id, and the name's collation key that the sort compares. The row owns
// it as its item data.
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
};
