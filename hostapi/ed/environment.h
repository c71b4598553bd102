#pragma once
// The host's environment settings (named texts such as the search folders "QELMAPS" and "IESWEB",
// kept with the user's profile) and its hide-warning mask (bits of warnings the user switched off).
#include <cstddef>

#include "hostapi/korb_api.h"

// Copies the setting into `value` (at most `size` characters with the terminating null): 5100
// (RTNORM), or -5001 (RTERROR) when it is not set or the arguments are null.
KORB_API int nyedGetEnv(const wchar_t* name, wchar_t* value, std::size_t size);
// An empty or null value removes the setting. 5100, or -5001 for a null or empty name.
KORB_API int nyedSetEnv(const wchar_t* name, const wchar_t* value);

KORB_API unsigned nyedGetHideWarningMask();
KORB_API void nyedSetHideWarningMask(unsigned mask);

// One bit of the hide-warning mask: whether the user asked not to see that warning again.
KORB_API bool nyedGetMoreHideWarningDialogs(unsigned bit);
KORB_API void nyedSetMoreHideWarningDialogs(unsigned bit, bool hide);
