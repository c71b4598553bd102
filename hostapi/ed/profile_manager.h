#pragma once
// The host's profile manager: where each named user profile keeps its settings in the registry.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/cstring.h"

class KORB_API NyApProfileManager {
 public:
  // The profile's full registry key, "HKEY_CURRENT_USER\<product key>\Profiles\<name>"; empty for
  // an empty name.
  void ProfileRegistryKey(CString& key, const wchar_t* profileName) const;
};

// Null when the host has none (the testkit can take it away: operation "profileManager").
KORB_API NyApProfileManager* nyApProfileManagerPtr();
