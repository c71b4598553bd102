#pragma once
// The current user's registry as the profile folder keeps it: "Registry.json", one entry a key with
// its values in the order they were first written.
#include <optional>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

struct RegistryValue {
  std::wstring name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

struct RegistryKey {
  std::wstring path;  // below HKEY_CURRENT_USER, names separated by one "\"
  std::vector<RegistryValue> values;
};

class RegistryStore {
 public:
  // Reads the profile's file; a damaged one is set aside (reported on standard error) on the first
  // write, so that what it held is not overwritten.
  static RegistryStore load();
  bool save() const;

  RegistryKey* find(const std::wstring& path);
  RegistryKey& create(const std::wstring& path);
  bool hasSubkeys(const std::wstring& path) const;
  // The names of the keys right below `path`, in the order they were made.
  std::vector<std::wstring> subkeys(const std::wstring& path) const;
  void erase(const std::wstring& path);

 private:
  std::vector<RegistryKey> keys_;
  bool damaged_ = false;
};

// "a\\b\\" and "\\A\\B" are both "a\b" written as given; empty names are dropped.
KORB_API std::wstring normalRegistryPath(const std::wstring& path);
KORB_API std::wstring joinRegistryPath(const std::wstring& parent, const std::wstring& child);

}  // namespace Korb
