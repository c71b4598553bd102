// Where the current profile says the system material library file lies.
#include <string>
#include <variant>

#include "hostapi/ed/profile_manager.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/registry.h"

namespace {

// The profile's key below HKEY_CURRENT_USER, or empty.
std::wstring currentProfileKey() {
  NyVariableValue value;
  // The variant's type is tested before std::get below, which would throw on a value that is no
  // string.
  if (nyedGetVarValue(L"CPROFILE", value) != 5100 || !std::holds_alternative<std::wstring>(value)) return {};
  const NyApProfileManager* manager = nyApProfileManagerPtr();
  if (!manager) return {};
  CString key;
  manager->ProfileRegistryKey(key, std::get<std::wstring>(value).c_str());
  const std::wstring full = key.GetString();
  const std::wstring root = L"HKEY_CURRENT_USER\\";
  // Only a key under the root with something after it passes: "HKEY_CURRENT_USER\A\B" gives "A\B",
  // while the bare root gives empty.
  if (full.size() <= root.size() || full.compare(0, root.size(), root) != 0) return {};
  return full.substr(root.size());
}

}  // namespace

// False when the profile, its "General" key or the value is missing; `path` is written only on
// success.
bool nydbGetSystemMatInstallPath(std::wstring& path) {
  const std::wstring profile = currentProfileKey();
  if (profile.empty()) return false;
  CRegKey general;
  if (general.Open(HKEY_CURRENT_USER, (profile + L"\\General").c_str(), KEY_READ) != ERROR_SUCCESS)
    return false;
  std::wstring value;
  // An empty value counts as no value.
  if (general.QueryStringValue(L"SystemMaterialLibrary", value) != ERROR_SUCCESS || value.empty())
    return false;
  path = value;
  return true;
}
