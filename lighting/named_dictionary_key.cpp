/*
 * Writes the handle seed's text into a zero-filled local buffer and returns a copy.
 */
#include "lighting/named_dictionary_key.h"

#include "hostapi/db/database.h"

std::wstring namedDictionaryKey(const NyDbDatabase& database) {
  wchar_t key[18] = {};
  database.handseed().getIntoAsciiBuffer(key, sizeof key / sizeof key[0]);
  return key;
}
