// The host's "nlsdl.dll": Windows locale ids turned into locale names ("es-ES"), by ICU.
#include <unicode/uloc.h>

#include <cstring>
#include <string>

#include "hostapi/korb_api.h"

// The name of the locale id into the buffer of `size` characters with its terminator; the number of
// characters written with the terminator, 0 for an unknown id or a buffer too small. Flags are
// accepted and not used.
KORB_EXPORT int DownlevelLCIDToLocaleName(unsigned lcid, wchar_t* name, int size, unsigned /*flags*/) {
  char icu[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(lcid, icu, sizeof icu, &status);
  if (U_FAILURE(status) || icu[0] == 0) return 0;
  char tag[ULOC_FULLNAME_CAPACITY] = {};
  status = U_ZERO_ERROR;
  uloc_toLanguageTag(icu, tag, sizeof tag, true, &status);
  if (U_FAILURE(status)) return 0;
  const std::size_t length = std::strlen(tag);
  if (name == nullptr || size <= 0 || length + 1 > std::size_t(size)) return 0;
  for (std::size_t i = 0; i < length; ++i) name[i] = wchar_t(tag[i]);  // language tags are ASCII
  name[length] = 0;
  return int(length + 1);
}
