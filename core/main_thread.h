#pragma once
// The id of the thread that mapped the module: the host's main thread.
#include "hostapi/win/types.h"

DWORD mainThreadId();
bool isMainThread();
