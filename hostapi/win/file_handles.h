#pragma once
// Files by handle, the Windows way: create or open, write, close, delete; the user's temporary
// folder; security descriptors from their text form (only owner-only access is understood).
#include "hostapi/korb_api.h"
#include "hostapi/win/error_codes.h"
#include "hostapi/win/types.h"

using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using PSECURITY_DESCRIPTOR = void*;
using HLOCAL = void*;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t(0));

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct SECURITY_ATTRIBUTES {
  DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
  PSECURITY_DESCRIPTOR lpSecurityDescriptor = nullptr;
  BOOL bInheritHandle = FALSE;
};

inline constexpr DWORD SDDL_REVISION_1 = 1;
// A protected access list that lets only the owner in: "D:P(A;;FA;;;OW)". Other texts are refused
// (ERROR_INVALID_PARAMETER). The descriptor is given back with LocalFree.
KORB_API BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                                   PSECURITY_DESCRIPTOR* descriptor,
                                                                   ULONG* size);
KORB_API HLOCAL LocalFree(HLOCAL memory);

// A share mode of 0 (share nothing) fails with ERROR_SHARING_VIOLATION while another holder keeps a
// lock on the file (a material library held open by this host or another process).
// CREATE_NEW makes the file only where no file (nor a link) has the name (ERROR_FILE_EXISTS);
// CREATE_ALWAYS replaces one. A new file with an owner-only descriptor is readable by its owner
// alone. INVALID_HANDLE_VALUE and the last error on failure.
KORB_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                            DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
KORB_API BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, void* overlapped);
KORB_API BOOL CloseHandle(HANDLE handle);
KORB_API BOOL DeleteFileW(LPCWSTR path);
// Makes a folder only where nothing (nor a link) has the name (ERROR_FILE_EXISTS); with an
// owner-only descriptor only its owner may enter it. Removing answers FALSE for a folder that is
// not empty.
KORB_API BOOL CreateDirectoryW(LPCWSTR path, SECURITY_ATTRIBUTES* security);
KORB_API BOOL RemoveDirectoryW(LPCWSTR path);

// The user's temporary folder (TMP, TEMP or TMPDIR, else the system's) with a trailing backslash:
// its length without the terminating zero, or, when the buffer is too small, the length it needs
// with it; 0 on failure.
KORB_API DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
// With `unique` 0: makes a new empty file "<prefix up to 3 characters><hex number>.tmp" in the folder,
// only where no file nor link has the name, readable by the user alone, and puts its name into
// `name` (room for MAX_PATH characters); answers the number, 0 on failure.
KORB_API UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name);
