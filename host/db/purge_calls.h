#pragma once
// How often the drawing's purge test was asked, for tests that check that a question of use is put
// once, not once a material.
#include <cstddef>

#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::size_t purgeCalls();
KORB_API void resetPurgeCalls();

}  // namespace Korb
