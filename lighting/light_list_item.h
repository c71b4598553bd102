#pragma once
// What a row of the light list holds: the light's name, type (the drawable type code: 1 distant,
// 2 point, 3 spot, 10 web) and id. The row owns it as its item data.
#include <string>

#include "hostapi/db/object_id.h"

struct LightListItem {
  std::wstring name;
  int type = 0;
  NyDbObjectId id;
};
