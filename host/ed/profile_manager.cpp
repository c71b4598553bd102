/*
 * Builds the registry path of a named profile below the product's root key and gives out the one
 * shared manager.
 */
#include "hostapi/ed/profile_manager.h"

#include <string>

#include "host/testkit/failures.h"
#include "hostapi/db/host_application_services.h"

void NyApProfileManager::ProfileRegistryKey(CString& key, const wchar_t* profileName) const {
  const std::wstring name = profileName != nullptr ? profileName : L"";
  // A null or empty name gives an empty key, not the path of the Profiles key itself.
  if (name.empty()) {
    key = L"";
    return;
  }
  const std::wstring full = std::wstring(L"HKEY_CURRENT_USER\\") +
                            nydbHostApplicationServices()->getUserRegistryProductRootKey() + L"\\Profiles\\" +
                            name;
  key = full.c_str();
}

NyApProfileManager* nyApProfileManagerPtr() {
  static NyApProfileManager manager;
  // Null when the test kit asks for this failure.
  return Korb::Testkit::shouldFail(L"profileManager") ? nullptr : &manager;
}
