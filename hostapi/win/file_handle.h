#pragma once
// Files opened by handle, as far as the module opens them: to read an existing file, with a sharing
// mode. An open that shares nothing fails with ERROR_SHARING_VIOLATION while someone holds the file
// open (a material library held by this host or another process carries a lock that says so).
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// Only GENERIC_READ with OPEN_EXISTING is offered; other asks fail with ERROR_INVALID_PARAMETER (87).
// A missing file fails with ERROR_FILE_NOT_FOUND (2). The last error tells why.
KORB_API HANDLE CreateFileW(const wchar_t* path, DWORD access, DWORD shareMode, void* security,
                            DWORD creationDisposition, DWORD flags, HANDLE templateFile);
KORB_API BOOL CloseHandle(HANDLE handle);
