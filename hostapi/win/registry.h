#pragma once
// The registry of the current user: keys by path below HKEY_CURRENT_USER, DWORD and string values,
// enumeration and deletion, and CRegKey, the scoped key the module's code opens them with. The
// stand-in keeps it in the user profile folder between runs.
#include <cstdint>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/error_codes.h"
#include "hostapi/win/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// `subKey` is a path of names separated by "\", compared without regard to case. A key opened
// without KEY_SET_VALUE refuses writes and deletions with ERROR_ACCESS_DENIED.
KORB_API LSTATUS RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, making it and its missing parents first.
KORB_API LSTATUS RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass,
                                 DWORD options, REGSAM access, void* security, PHKEY result,
                                 LPDWORD disposition);
KORB_API LSTATUS RegCloseKey(HKEY key);
// `size` is in bytes; a string's data is its UTF-16 code units with the terminating zero. With a
// buffer too small ERROR_MORE_DATA, and `size` says what is needed. An empty or null name is the
// key's default value.
KORB_API LSTATUS RegQueryValueExW(HKEY key, const wchar_t* valueName, LPDWORD reserved, LPDWORD type,
                                  LPBYTE data, LPDWORD size);
KORB_API LSTATUS RegSetValueExW(HKEY key, const wchar_t* valueName, DWORD reserved, DWORD type,
                                const BYTE* data, DWORD size);
KORB_API LSTATUS RegDeleteValueW(HKEY key, const wchar_t* valueName);
// The value at `index`, in the order the values were first written; ERROR_NO_MORE_ITEMS past the
// last. `nameLength` is in characters, without the terminating zero on the way out.
KORB_API LSTATUS RegEnumValueW(HKEY key, DWORD index, wchar_t* name, LPDWORD nameLength, LPDWORD reserved,
                               LPDWORD type, LPBYTE data, LPDWORD size);
KORB_API LSTATUS RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, LPDWORD nameLength, LPDWORD reserved,
                               wchar_t* keyClass, LPDWORD classLength, void* lastWriteTime);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has).
KORB_API LSTATUS RegDeleteKeyW(HKEY key, const wchar_t* subKey);

// A key closed with its owner.
class KORB_API CRegKey {
 public:
  CRegKey() = default;
  ~CRegKey() { Close(); }
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;

  LSTATUS Open(HKEY parent, const wchar_t* keyName, REGSAM access = KEY_READ | KEY_WRITE);
  LSTATUS Create(HKEY parent, const wchar_t* keyName, REGSAM access = KEY_READ | KEY_WRITE);
  LSTATUS Close();
  operator HKEY() const { return m_hKey; }

  LSTATUS QueryDWORDValue(const wchar_t* valueName, DWORD& value);
  LSTATUS SetDWORDValue(const wchar_t* valueName, DWORD value);
  // `chars` is the buffer's size in characters on the way in, the characters needed (with the zero)
  // on the way out. A value that is no string answers ERROR_INVALID_PARAMETER.
  LSTATUS QueryStringValue(const wchar_t* valueName, wchar_t* value, ULONG* chars);
  LSTATUS QueryStringValue(const wchar_t* valueName, std::wstring& value);
  LSTATUS SetStringValue(const wchar_t* valueName, const wchar_t* value);
  LSTATUS DeleteValue(const wchar_t* valueName);

  HKEY m_hKey = nullptr;
};
