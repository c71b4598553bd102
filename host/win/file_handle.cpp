/*
 * Opens existing files for reading behind Windows-style handles and closes them. A handle is the
 * address of a FileHandle recorded in a set, and CloseHandle consults that set before it touches
 * the object.
 */
#include "hostapi/win/file_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "hostapi/win/file_system.h"
#include "hostapi/win/process.h"

namespace {

struct FileHandle {
  int descriptor;
};

std::set<FileHandle*>& handles() {
  // Allocated and not freed, so the set remains usable while other statics are being destroyed at
  // exit.
  static auto* open = new std::set<FileHandle*>;
  return *open;
}

// Whether someone holds a lock over the file that an open sharing nothing must respect.
bool heldElsewhere(int descriptor) {
  // Asks whether a write lock over the whole file could be placed (length 0 runs to the end),
  // without placing it. The kernel sets F_UNLCK when nothing conflicts; a failing query counts as
  // not held.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  probe.l_pid = 0;
  return ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

HANDLE fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE CreateFileW(const wchar_t* path, DWORD access, DWORD shareMode, void*, DWORD creationDisposition,
                   DWORD, HANDLE) {
  constexpr DWORD kFileNotFound = 2;
  constexpr DWORD kAccessDenied = 5;
  constexpr DWORD kInvalidParameter = 87;
  if (path == nullptr || access != GENERIC_READ || creationDisposition != OPEN_EXISTING) {
    return fail(kInvalidParameter);
  }
  const int descriptor = ::open(Korb::nativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    // Causes other than a missing file or folder are reported as access denied.
    return fail(errno == ENOENT || errno == ENOTDIR ? kFileNotFound : kAccessDenied);
  }
  // The probe needs an open descriptor, so the file is opened first and closed again on a
  // conflict.
  if (shareMode == 0 && heldElsewhere(descriptor)) {
    ::close(descriptor);
    return fail(ERROR_SHARING_VIOLATION);
  }
  auto* handle = new FileHandle{descriptor};
  handles().insert(handle);
  return handle;
}

BOOL CloseHandle(HANDLE handle) {
  auto* file = static_cast<FileHandle*>(handle);
  // Erasing compares only the pointer's value, so an unknown handle is answered with FALSE without
  // being read.
  if (handles().erase(file) == 0) {
    return FALSE;
  }
  ::close(file->descriptor);
  delete file;
  return TRUE;
}
