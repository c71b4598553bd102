#include "core/main_thread.h"

#include "hostapi/win/process.h"

namespace {
// Written once while the module is mapped, before any other thread can reach the module.
const DWORD theMainThreadId = GetCurrentThreadId();
}  // namespace

DWORD mainThreadId() { return theMainThreadId; }

bool isMainThread() { return GetCurrentThreadId() == theMainThreadId; }
