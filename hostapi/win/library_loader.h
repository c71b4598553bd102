#pragma once
// The host's loader for its own libraries (the video generator and the like). A library is named by
// its bare file name and is loaded only from the host's module folder, by its full path there: a name
// with a folder or a drive in it is refused and nothing is searched for along any path.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

// An exported function, cast to its real type by the caller (a function type without arguments or
// result casts to any other without a warning).
using FARPROC = void (*)();

inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// Loads are counted: the library stays mapped until FreeLibrary was called as often as it was loaded.
// Null (and the last error ERROR_MOD_NOT_FOUND) when the name is not a bare file name, no such file is
// in the module folder or it cannot be mapped.
KORB_API HMODULE LoadLibraryW(const wchar_t* fileName);
inline HMODULE LoadLibrary(const wchar_t* fileName) {
  return LoadLibraryW(fileName);
}
// The handle of a library already loaded by LoadLibraryW, found by its bare file name (compared
// without regard to case); null (and the last error ERROR_MOD_NOT_FOUND) when it is not loaded.
// Nothing is loaded and the load count does not change.
KORB_API HMODULE GetModuleHandleW(const wchar_t* fileName);
inline HMODULE GetModuleHandle(const wchar_t* fileName) {
  return GetModuleHandleW(fileName);
}
// Null (and the last error ERROR_PROC_NOT_FOUND) when the library has no such export or the handle is
// not one of a loaded library.
KORB_API FARPROC GetProcAddress(HMODULE library, const char* name);
KORB_API BOOL FreeLibrary(HMODULE library);
// The full file name of a library loaded by LoadLibraryW, or with a null handle that of the program
// the host runs in, its name after a backslash as the host's paths are. Copies at most size - 1 characters and a terminating zero and answers the count copied (size
// when it was cut); 0 (and the last error ERROR_MOD_NOT_FOUND) for a handle of no loaded library.
KORB_API DWORD GetModuleFileNameW(HMODULE module, wchar_t* fileName, DWORD size);
