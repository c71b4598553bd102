#pragma once
// The database library's globals: one 32-bit state of the database layer as a whole, which the host
// sets as it sees fit. The host application services hold a set; the default set serves without them.
#include <cstdint>

#include "hostapi/korb_api.h"

struct NyDbGlobals {
  std::int32_t state = 0;
};

// The globals of the host application services, else the default globals.
KORB_API NyDbGlobals& nydbGlobals();
KORB_API NyDbGlobals& nydbDefaultGlobals();
