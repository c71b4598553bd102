// The current user's registry over the profile's registry file. Each call reads the file and each
// change writes it back, so a second host on the same profile sees what the first wrote.
#include "hostapi/win/registry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "host/testkit/failures.h"
#include "host/win/registry_store.h"
#include "hostapi/win/text.h"

// An open key is only a path and the rights asked for at opening. It holds no data, so calls look
// the entry up anew and notice when it has been deleted.
struct HKEY__ {
  std::wstring path;
  REGSAM access = 0;
};

namespace {

using Korb::RegistryKey;
using Korb::RegistryStore;
using Korb::RegistryValue;

// Handles given out and not yet closed. A handle is dereferenced only after it is found here. The
// set has no lock, so registry calls must not overlap between threads, and it is never destroyed,
// so keys can still be closed during static destruction.
std::set<HKEY>& openKeys() {
  static auto* keys = new std::set<HKEY>;
  return *keys;
}

// The path of an open key or of the root; none for a handle that is neither.
std::optional<std::wstring> keyPath(HKEY key) {
  if (key == HKEY_CURRENT_USER) {
    // The root is the empty path and is never in the set.
    return std::wstring();
  }
  if (openKeys().count(key) == 0) {
    return std::nullopt;
  }
  return key->path;
}

// Asks the test kit twice, so that a test can fail an operation as a whole, as "RegSetValue", or
// for one name, as "RegSetValue:Width".
bool refused(const wchar_t* operation, const std::wstring& name) {
  return Korb::Testkit::shouldFail(operation) ||
         Korb::Testkit::shouldFail(std::wstring(operation) + L":" + name);
}

HKEY openHandle(const std::wstring& path, REGSAM access) {
  auto* key = new HKEY__{path, access};
  openKeys().insert(key);
  return key;
}

// A null name means the same as an empty one.
std::wstring valueName(const wchar_t* name) {
  return name != nullptr ? name : L"";
}

// Matches names without regard to case. The pointer leads into the key's vector, so adding or
// removing values makes it stale.
RegistryValue* findValue(RegistryKey& key, const std::wstring& name) {
  auto it = std::find_if(key.values.begin(), key.values.end(),
                         [&](const RegistryValue& value) { return Korb::equalsNoCase(value.name, name); });
  return it != key.values.end() ? &*it : nullptr;
}

// Copies a value's bytes out. The size goes in as the room and comes back as the length needed,
// even when the buffer is null or too small: with 10 bytes of data and room for 4, nothing is
// copied, the size becomes 10 and the result is ERROR_MORE_DATA.
LSTATUS copyOut(const std::vector<BYTE>& data, LPBYTE buffer, LPDWORD size) {
  if (size == nullptr) {
    // With neither buffer nor size the caller only asks whether the value exists, or its type. A
    // buffer of unknown room is refused.
    return buffer == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
  }
  // Saved first, as the next line overwrites it.
  const DWORD room = *size;
  *size = static_cast<DWORD>(data.size());
  if (buffer == nullptr) {
    return ERROR_SUCCESS;
  }
  if (room < data.size()) {
    return ERROR_MORE_DATA;
  }
  std::copy(data.begin(), data.end(), buffer);
  return ERROR_SUCCESS;
}

// Counts characters, not bytes. The room includes the terminator but the length handed back does
// not: "Width" needs 6 and reports 5. When the room is too small, the length stays as it was.
LSTATUS copyName(const std::wstring& text, wchar_t* buffer, LPDWORD length) {
  if (buffer == nullptr || length == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  if (*length < text.size() + 1) {
    return ERROR_MORE_DATA;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = L'\0';
  *length = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

// The open key's entry in a freshly read store; null when the key was deleted meanwhile.
struct OpenedKey {
  RegistryStore store;
  // Points into the store above, so it must not be used after this object is gone. Null unless the
  // status is ERROR_SUCCESS.
  RegistryKey* key = nullptr;
  LSTATUS status = ERROR_SUCCESS;
};

// Loads the store, then checks the handle, its rights and the entry, in that order. The value
// calls and RegEnumKeyExW start here; those that change something edit the entry and save this
// same store.
OpenedKey reopen(HKEY handle, REGSAM needed) {
  OpenedKey opened{RegistryStore::load(), nullptr, ERROR_SUCCESS};
  const std::optional<std::wstring> path = keyPath(handle);
  if (!path) {
    opened.status = ERROR_INVALID_HANDLE;
    return opened;
  }
  // All the needed rights must have been asked for at opening. The root is a fixed handle with no
  // HKEY__ behind it, so it must not be dereferenced and is tested first.
  if (handle != HKEY_CURRENT_USER && (handle->access & needed) != needed) {
    opened.status = ERROR_ACCESS_DENIED;
    return opened;
  }
  // The root goes through create, so that it is there even in an empty store; other keys must
  // already exist.
  opened.key = path->empty() ? &opened.store.create(L"") : opened.store.find(*path);
  if (opened.key == nullptr) {
    opened.status = ERROR_FILE_NOT_FOUND;
  }
  return opened;
}

}  // namespace

// Opens an existing key. The store is read only to see that the key is there, and the new handle
// carries the rights asked for here, whatever the parent's are.
LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD, REGSAM access, PHKEY result) {
  if (result == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  *result = nullptr;
  const std::optional<std::wstring> parent = keyPath(key);
  if (!parent) {
    return ERROR_INVALID_HANDLE;
  }
  const std::wstring path = Korb::joinRegistryPath(*parent, valueName(subKey));
  if (refused(L"RegOpenKey", path)) {
    return ERROR_ACCESS_DENIED;
  }
  RegistryStore store = RegistryStore::load();
  // An empty path is the root, which counts as present without an entry.
  if (!path.empty() && store.find(path) == nullptr) {
    return ERROR_FILE_NOT_FOUND;
  }
  *result = openHandle(path, access);
  return ERROR_SUCCESS;
}

// Opens a key or creates it. A new key is saved before its handle is made, so a failed save leaves
// the result null; an existing key causes no write.
LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD, wchar_t*, DWORD, REGSAM access, void*,
                        PHKEY result, LPDWORD disposition) {
  if (result == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  *result = nullptr;
  const std::optional<std::wstring> parent = keyPath(key);
  if (!parent) {
    return ERROR_INVALID_HANDLE;
  }
  const std::wstring path = Korb::joinRegistryPath(*parent, valueName(subKey));
  if (refused(L"RegCreateKey", path)) {
    return ERROR_ACCESS_DENIED;
  }
  RegistryStore store = RegistryStore::load();
  const bool existed = path.empty() || store.find(path) != nullptr;
  if (!existed) {
    store.create(path);
    if (!store.save()) {
      return ERROR_CANTWRITE;
    }
  }
  if (disposition != nullptr) {
    *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  }
  *result = openHandle(path, access);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER) {
    return ERROR_SUCCESS;
  }
  // The erase tells whether the handle is open, so closing twice in a row gives
  // ERROR_INVALID_HANDLE and not a second delete.
  if (openKeys().erase(key) == 0) {
    return ERROR_INVALID_HANDLE;
  }
  delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  OpenedKey opened = reopen(key, KEY_QUERY_VALUE);
  if (opened.status != ERROR_SUCCESS) {
    return opened.status;
  }
  if (refused(L"RegQueryValue", valueName(name))) {
    return ERROR_ACCESS_DENIED;
  }
  const RegistryValue* value = findValue(*opened.key, valueName(name));
  if (value == nullptr) {
    return ERROR_FILE_NOT_FOUND;
  }
  // Set before the data is copied, so the caller learns the type even when its buffer is too
  // small.
  if (type != nullptr) {
    *type = value->type;
  }
  return copyOut(value->data, data, size);
}

LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  // Null data is accepted with size 0 and stores an empty value.
  if (data == nullptr && size != 0) {
    return ERROR_INVALID_PARAMETER;
  }
  OpenedKey opened = reopen(key, KEY_SET_VALUE);
  if (opened.status != ERROR_SUCCESS) {
    return opened.status;
  }
  if (refused(L"RegSetValue", valueName(name))) {
    return ERROR_ACCESS_DENIED;
  }
  std::vector<BYTE> bytes(data, data + size);
  if (RegistryValue* value = findValue(*opened.key, valueName(name))) {
    // The stored name keeps its spelling and its place: setting "COUNT" over "Count" changes only
    // type and data.
    value->type = type;
    value->data = std::move(bytes);
  } else {
    opened.key->values.push_back({valueName(name), type, std::move(bytes)});
  }
  // The store is this call's own copy, so the change is lost if the save fails.
  return opened.store.save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LSTATUS RegDeleteValueW(HKEY key, const wchar_t* name) {
  OpenedKey opened = reopen(key, KEY_SET_VALUE);
  if (opened.status != ERROR_SUCCESS) {
    return opened.status;
  }
  if (refused(L"RegDeleteValue", valueName(name))) {
    return ERROR_ACCESS_DENIED;
  }
  auto& values = opened.key->values;
  const auto before = values.size();
  std::erase_if(values,
                [&](const RegistryValue& value) { return Korb::equalsNoCase(value.name, valueName(name)); });
  // The same count means that no name matched, so there is nothing to save.
  if (values.size() == before) {
    return ERROR_FILE_NOT_FOUND;
  }
  return opened.store.save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* name, LPDWORD nameLength, LPDWORD, LPDWORD type,
                      LPBYTE data, LPDWORD size) {
  OpenedKey opened = reopen(key, KEY_QUERY_VALUE);
  if (opened.status != ERROR_SUCCESS) {
    return opened.status;
  }
  // The file is read anew on each call, so the index refers to its present state. After value 0 is
  // deleted, the former value 1 has index 0; a caller that deletes as it goes must not step past
  // it.
  if (index >= opened.key->values.size()) {
    return ERROR_NO_MORE_ITEMS;
  }
  const RegistryValue& value = opened.key->values[index];
  // Shares its failure name with RegQueryValueExW, so a test that refuses a value refuses it here
  // too.
  if (refused(L"RegQueryValue", value.name)) {
    return ERROR_ACCESS_DENIED;
  }
  // The name goes first; if it does not fit, type and data are left untouched.
  if (LSTATUS status = copyName(value.name, name, nameLength); status != ERROR_SUCCESS) {
    return status;
  }
  if (type != nullptr) {
    *type = value.type;
  }
  return copyOut(value.data, data, size);
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, LPDWORD nameLength, LPDWORD, wchar_t*, LPDWORD,
                      void*) {
  OpenedKey opened = reopen(key, KEY_ENUMERATE_SUB_KEYS);
  if (opened.status != ERROR_SUCCESS) {
    return opened.status;
  }
  const std::vector<std::wstring> names = opened.store.subkeys(opened.key->path);
  // Callers count up from 0 until they get ERROR_NO_MORE_ITEMS.
  if (index >= names.size()) {
    return ERROR_NO_MORE_ITEMS;
  }
  return copyName(names[index], name, nameLength);
}

LSTATUS RegDeleteKeyW(HKEY key, const wchar_t* subKey) {
  const std::optional<std::wstring> parent = keyPath(key);
  if (!parent) {
    return ERROR_INVALID_HANDLE;
  }
  const std::wstring path = Korb::joinRegistryPath(*parent, valueName(subKey));
  // The root cannot be deleted.
  if (path.empty() || refused(L"RegDeleteKey", path)) {
    return ERROR_ACCESS_DENIED;
  }
  RegistryStore store = RegistryStore::load();
  if (store.find(path) == nullptr) {
    return ERROR_FILE_NOT_FOUND;
  }
  // A key with subkeys is refused, so a caller has to delete a tree from its leaves upwards.
  if (store.hasSubkeys(path)) {
    return ERROR_ACCESS_DENIED;
  }
  // Handles still open on the key remain to be closed; their next use through reopen gives
  // ERROR_FILE_NOT_FOUND.
  store.erase(path);
  return store.save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LSTATUS CRegKey::Open(HKEY parent, const wchar_t* keyName, REGSAM access) {
  HKEY opened = nullptr;
  const LSTATUS status = RegOpenKeyExW(parent, keyName, 0, access, &opened);
  if (status == ERROR_SUCCESS) {
    // The old key is closed only once the new one is open. A failure thus leaves it in place, and
    // the parent may be this object's own key, as when stepping down into a subkey.
    Close();
    m_hKey = opened;
  }
  return status;
}

LSTATUS CRegKey::Create(HKEY parent, const wchar_t* keyName, REGSAM access) {
  HKEY opened = nullptr;
  const LSTATUS status = RegCreateKeyExW(parent, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                         nullptr, &opened, nullptr);
  if (status == ERROR_SUCCESS) {
    // Closed late for the same reasons as in Open.
    Close();
    m_hKey = opened;
  }
  return status;
}

LSTATUS CRegKey::Close() {
  if (m_hKey == nullptr) {
    return ERROR_SUCCESS;
  }
  const LSTATUS status = RegCloseKey(m_hKey);
  // Cleared whatever the status, so a second Close does nothing and succeeds.
  m_hKey = nullptr;
  return status;
}

LSTATUS CRegKey::QueryDWORDValue(const wchar_t* valueName, DWORD& value) {
  DWORD type = 0;
  DWORD size = 0;
  // The first call fetches only type and size, so that a value of the wrong kind is refused before
  // its data is read.
  LSTATUS status = RegQueryValueExW(m_hKey, valueName, nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  DWORD read = 0;
  if (type != REG_DWORD || size != sizeof(read)) {
    return ERROR_INVALID_PARAMETER;
  }
  // The size still holds that of the variable, which is the room copyOut checks against.
  status = RegQueryValueExW(m_hKey, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&read), &size);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Written only now, so the caller's variable keeps its content after a failure.
  value = read;
  return ERROR_SUCCESS;
}

LSTATUS CRegKey::SetDWORDValue(const wchar_t* valueName, DWORD value) {
  // The bytes are stored in the machine's own order, as QueryDWORDValue reads them.
  return RegSetValueExW(m_hKey, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof(value));
}

LSTATUS CRegKey::QueryStringValue(const wchar_t* valueName, std::wstring& value) {
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(m_hKey, valueName, nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Strings are stored in 16-bit units, so an odd number of bytes is no valid string.
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size % sizeof(char16_t) != 0) {
    return ERROR_INVALID_PARAMETER;
  }
  std::vector<BYTE> bytes(size);
  // An empty value may pass a null buffer here, which copyOut answers with success, and the text
  // comes out empty.
  status = RegQueryValueExW(m_hKey, valueName, nullptr, &type, bytes.data(), &size);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  std::wstring text;
  // Joins each pair of bytes, low byte first, and stops at the first null or at the end, so a
  // string stored without a terminator is read too. The bytes 41 00 in hex give "A".
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto c = static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    if (c == L'\0') {
      break;
    }
    text.push_back(c);
  }
  value = std::move(text);
  return ERROR_SUCCESS;
}

// Reads through the other overload, then copies. The count includes the terminator on the way in
// and out: "abc" sets it to 4. A null buffer only asks for that count, and one that is too small
// gets ERROR_MORE_DATA and no text.
LSTATUS CRegKey::QueryStringValue(const wchar_t* valueName, wchar_t* value, ULONG* chars) {
  if (chars == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  std::wstring text;
  const LSTATUS status = QueryStringValue(valueName, text);
  if (status != ERROR_SUCCESS) {
    return status;
  }
  // Saved before the count is replaced by the one needed.
  const ULONG room = *chars;
  *chars = static_cast<ULONG>(text.size() + 1);
  if (value == nullptr || room < text.size() + 1) {
    return value == nullptr ? ERROR_SUCCESS : ERROR_MORE_DATA;
  }
  std::copy(text.begin(), text.end(), value);
  value[text.size()] = L'\0';
  return ERROR_SUCCESS;
}

// Writes each character as two bytes, low byte first, and ends with a two-byte terminator: "A"
// becomes 41 00 00 00 in hex. A null value is stored as an empty string, which is the terminator
// alone.
LSTATUS CRegKey::SetStringValue(const wchar_t* valueName, const wchar_t* value) {
  const std::wstring text = value != nullptr ? value : L"";
  std::vector<BYTE> bytes;
  for (wchar_t c : text) {
    bytes.push_back(static_cast<BYTE>(c & 0xff));
    bytes.push_back(static_cast<BYTE>((c >> 8) & 0xff));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return RegSetValueExW(m_hKey, valueName, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}

LSTATUS CRegKey::DeleteValue(const wchar_t* valueName) {
  return RegDeleteValueW(m_hKey, valueName);
}
