#pragma once
// Threads, processes, the thread's last error and the loader's notifications.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

KORB_API DWORD GetCurrentThreadId();
KORB_API DWORD GetCurrentProcessId();
KORB_API DWORD GetLastError();
KORB_API void SetLastError(DWORD error);
// Thread notifications are never sent by the stand-in loader; the call only records the wish.
KORB_API BOOL DisableThreadLibraryCalls(HMODULE module);
// The module's entry point that the host's loader calls after mapping and before unmapping it.
using DllMainFunction = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);
