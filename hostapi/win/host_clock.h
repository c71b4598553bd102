#pragma once
// The host's clock: milliseconds and a high-resolution counter since the host started. It runs with
// real time unless the testkit froze it (host/testkit/host_clock_control.h); a frozen clock moves
// only when a test advances it.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  long long QuadPart;
};

// Milliseconds of the host clock; wraps after 2^32 ms as on Windows.
KORB_API DWORD GetTickCount();
// The counter in units of QueryPerformanceFrequency (10 MHz). FALSE only for a null pointer.
KORB_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
KORB_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
