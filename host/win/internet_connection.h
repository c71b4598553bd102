#pragma once
// Whether the stand-in host reports an internet connection. It has no network of its own, so it
// reports none until a test or korb (--online) says otherwise.
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void setInternetConnected(bool connected);

}  // namespace Korb
