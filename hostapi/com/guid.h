#pragma once
// GUIDs, interface and class ids, and their registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#include <cstdint>

#include "hostapi/com/com_types.h"
#include "hostapi/com/hresult.h"
#include "hostapi/korb_api.h"

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
  return a == b;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) {
  return a == b;
}
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
  return a == b;
}

// Characters of the registry form including the terminator.
inline constexpr int kGuidTextCapacity = 39;

// A new random GUID.
KORB_API HRESULT CoCreateGuid(GUID* guid);
// Writes the registry form (upper-case hex, braces) and answers the characters written including the
// terminator, or 0 when the buffer is too small.
KORB_API int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);
// Reads the registry form (either case); E_INVALIDARG for other text.
KORB_API HRESULT IIDFromString(LPCOLESTR text, IID* iid);
// Reads the registry form (either case); CO_E_CLASSSTRING for other text.
KORB_API HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
