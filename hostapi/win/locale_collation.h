#pragma once
// The host's locale: how the user's language orders text (letters first, then accents, then case).
#include "hostapi/korb_api.h"

// -1, 0 or 1 as `first` sorts before, with or after `second`; case tells texts apart.
KORB_API int nyutCompareStringsByLocale(const wchar_t* first, const wchar_t* second);
