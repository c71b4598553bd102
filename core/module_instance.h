#pragma once
// The module's own instance handle, kept from the process-attach notification.
#include "hostapi/win/types.h"

HINSTANCE moduleInstance();
void setModuleInstance(HINSTANCE instance);
