// The migration flag under the product's key of the current user.
#include <string>

#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/win/registry.h"

namespace {

// The path starts at the product's own root key, so the flag is kept separately for each such
// root.
std::wstring flagKey() {
  return std::wstring(nydbHostApplicationServices()->getUserRegistryProductRootKey()) + L"\\TorvelinMaterial";
}

constexpr const wchar_t* kFlagName = L"MaterialsMigrated";

}  // namespace

// A missing key, a missing value and a stored zero all read as not migrated.
bool DovraneCRX::isMaterialsMigrated() {
  CRegKey key;
  DWORD migrated = 0;
  return key.Open(HKEY_CURRENT_USER, flagKey().c_str(), KEY_READ) == ERROR_SUCCESS &&
         key.QueryDWORDValue(kFlagName, migrated) == ERROR_SUCCESS && migrated != 0;
}

// Create also makes the key on first use. When it fails, the flag stays as it was and the caller
// is not told.
void DovraneCRX::setMaterialMigrated(bool migrated) {
  CRegKey key;
  if (key.Create(HKEY_CURRENT_USER, flagKey().c_str(), KEY_WRITE) == ERROR_SUCCESS) {
    key.SetDWORDValue(kFlagName, migrated ? 1 : 0);
  }
}
