#pragma once
// The host's locale: how the user's language orders text (letters first, then accents, then case).
#include <string>

#include "hostapi/korb_api.h"

// -1, 0 or 1 as `first` sorts before, with or after `second`; case tells texts apart.
KORB_API int nyutCompareStringsByLocale(const wchar_t* first, const wchar_t* second);
// The text's sort key: bytes that, compared as unsigned bytes, order texts as
// nyutCompareStringsByLocale does; made once per text, it spares a sort the collation of each pair.
KORB_API std::string nyutSortKeyByLocale(const wchar_t* text);
