#pragma once
// Printing to the host's command line.
#include "hostapi/korb_api.h"

// printf-style, with the Windows meaning of %s (a wide string). Answers 5100 (normal).
KORB_API int nyutPrintf(const wchar_t* format, ...);
