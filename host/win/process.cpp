/*
 * Answers process and thread queries from Linux calls and keeps the last error per thread, so
 * threads do not overwrite each other's codes.
 */
#include "hostapi/win/process.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

BOOL DisableThreadLibraryCalls(HMODULE module) { return module != nullptr ? TRUE : FALSE; }
