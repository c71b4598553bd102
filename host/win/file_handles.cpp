/*
 * Carries out Windows file and folder calls on POSIX ones. CreateFileW records the descriptor in a
 * mutex-guarded set and returns it as an offset number; WriteFile, CloseHandle and
 * fileDescriptorOf turn a handle back through that set, so an unknown one does not reach the
 * kernel. Failed system calls are translated from errno into the last error. A descriptor from
 * ConvertStringSecurityDescriptorToSecurityDescriptorW makes new files and folders owner-only and
 * is freed with LocalFree.
 */
#include "hostapi/win/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>

#include "host/testkit/failures.h"
#include "host/win/file_descriptors.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/process.h"
#include "hostapi/win/text.h"

namespace {

// The host's one kind of security descriptor: the permission bits a new file gets.
struct SecurityDescriptor {
  mode_t mode = 0600;
};

// Handles are descriptor numbers offset so that none is null or INVALID_HANDLE_VALUE.
constexpr std::uintptr_t kHandleBase = 0x1000;

std::set<int>& openDescriptors() {
  static std::set<int> descriptors;
  return descriptors;
}
std::mutex& handleMutex() {
  static std::mutex mutex;
  return mutex;
}

// Descriptor 3 becomes handle 0x1003. It must be recorded here, or descriptorOf would refuse it.
HANDLE handleOf(int descriptor) {
  const std::lock_guard lock(handleMutex());
  openDescriptors().insert(descriptor);
  return reinterpret_cast<HANDLE>(kHandleBase + std::uintptr_t(descriptor));
}

// The descriptor of a handle this layer gave out, else -1.
int descriptorOf(HANDLE handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  // A value below the base would wrap in the subtraction. INVALID_HANDLE_VALUE is the highest
  // address and passes that test, so it is excluded by name.
  if (value < kHandleBase || handle == INVALID_HANDLE_VALUE) return -1;
  const int descriptor = int(value - kHandleBase);
  const std::lock_guard lock(handleMutex());
  return openDescriptors().count(descriptor) != 0 ? descriptor : -1;
}

// A missing file and a missing folder both give path not found, because ENOENT does not tell them
// apart; unlisted errors become a write fault, whichever call failed.
DWORD windowsError(int error) {
  switch (error) {
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOENT:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_WRITE_FAULT;
  }
}

// Gives -1 for a disposition it does not support, which CreateFileW reports as an invalid
// parameter. Access without either generic bit opens for reading.
int openFlags(DWORD access, DWORD disposition) {
  int flags = O_CLOEXEC;
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  flags |= reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW:
      // O_EXCL makes the existence test and the creation one step, so a name already taken fails
      // with EEXIST.
      return flags | O_CREAT | O_EXCL | O_NOFOLLOW;
    case CREATE_ALWAYS:
      return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      return flags;
    default:
      return -1;
  }
}

}  // namespace

// Accepts exactly one text and one revision. The output is set to null first, so a caller that
// ignores the failure does not hold a stray pointer.
BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, ULONG* size) {
  if (descriptor != nullptr) *descriptor = nullptr;
  if (text == nullptr || descriptor == nullptr || revision != SDDL_REVISION_1 ||
      std::wstring(text) != L"D:P(A;;FA;;;OW)") {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *descriptor = new SecurityDescriptor();
  if (size != nullptr) *size = sizeof(SecurityDescriptor);
  return TRUE;
}

// Deletes the memory as a SecurityDescriptor, so it must come from the conversion above; null is
// allowed.
HLOCAL LocalFree(HLOCAL memory) {
  delete static_cast<SecurityDescriptor*>(memory);
  return nullptr;
}

// Whether someone holds a lock over the file that an open sharing nothing must respect.
static bool heldElsewhere(int file) {
  // A write lock conflicts with read and write locks alike, so either kind is noticed. Open file
  // description locks belong to the opening, not the process, so one held through another open in
  // this same process counts too.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 0;
  probe.l_pid = 0;
  return ::fcntl(file, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                   DWORD disposition, DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
  const int flags = openFlags(access, disposition);
  if (path == nullptr || *path == 0 || flags < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const auto* descriptor =
      security != nullptr ? static_cast<const SecurityDescriptor*>(security->lpSecurityDescriptor) : nullptr;
  // Without a descriptor the file gets the usual 0666 less the umask.
  const mode_t mode = descriptor != nullptr ? descriptor->mode : 0666;
  const int file = ::open(Korb::nativePath(path).c_str(), flags, mode);
  if (file < 0) {
    SetLastError(windowsError(errno));
    return INVALID_HANDLE_VALUE;
  }
  if (shareMode == 0 && heldElsewhere(file)) {
    ::close(file);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  // The umask may have taken bits away, never added them; an owner-only file is made so whatever
  // the umask says.
  if (descriptor != nullptr && (flags & O_CREAT) != 0) ::fchmod(file, descriptor->mode);
  SetLastError(ERROR_SUCCESS);
  return handleOf(file);
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, void* /*overlapped*/) {
  // Zeroed before the checks, so an early failure reports no bytes written.
  if (written != nullptr) *written = 0;
  const int descriptor = descriptorOf(file);
  if (descriptor < 0 || (data == nullptr && size > 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Lets a test make the write fail before the file is touched.
  if (Korb::Testkit::shouldFail(L"WriteFile")) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  const auto* bytes = static_cast<const char*>(data);
  DWORD done = 0;
  // write may take less than asked: if 4 of 10 bytes go first, the next round starts at byte 4
  // with 6 left. A size of 0 skips the loop and succeeds.
  while (done < size) {
    const ssize_t n = ::write(descriptor, bytes + done, size - done);
    // A signal arrived before anything was written, so the same part is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Reports what did reach the file before the failure.
      if (written != nullptr) *written = done;
      SetLastError(windowsError(errno));
      return FALSE;
    }
    done += DWORD(n);
  }
  if (written != nullptr) *written = done;
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  const int descriptor = descriptorOf(handle);
  if (descriptor < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    const std::lock_guard lock(handleMutex());
    // Erased before closing: once closed, the number can be given to an open on another thread,
    // and erasing afterwards would forget that new handle.
    openDescriptors().erase(descriptor);
  }
  return ::close(descriptor) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR path) {
  // The null test comes first and skips unlink, so errno is read only after a real call.
  if (path == nullptr || ::unlink(Korb::nativePath(path).c_str()) != 0) {
    SetLastError(path == nullptr ? ERROR_INVALID_PARAMETER : windowsError(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, SECURITY_ATTRIBUTES* security) {
  if (path == nullptr || *path == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* descriptor =
      security != nullptr ? static_cast<const SecurityDescriptor*>(security->lpSecurityDescriptor) : nullptr;
  const std::string native = Korb::nativePath(path).string();
  // A folder needs the search bit to be entered, so its owner-only mode is 0700, not the 0600 used
  // for files.
  if (::mkdir(native.c_str(), descriptor != nullptr ? 0700 : 0777) != 0) {
    SetLastError(windowsError(errno));
    return FALSE;
  }
  // As for files: the umask never widens an owner-only folder, and it is made so whatever it says.
  if (descriptor != nullptr) ::chmod(native.c_str(), 0700);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  // rmdir removes only an empty folder; one with content fails and stays.
  if (path == nullptr || ::rmdir(Korb::nativePath(path).c_str()) != 0) {
    SetLastError(path == nullptr ? ERROR_INVALID_PARAMETER : windowsError(errno));
    return FALSE;
  }
  return TRUE;
}

namespace Korb {

int fileDescriptorOf(HANDLE file) {
  return descriptorOf(file);
}

}  // namespace Korb

// Creates the file empty, which reserves the name, and leaves it for the caller to delete. The
// name buffer needs room for 260 characters; 0 means failure.
UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR name) {
  if (folder == nullptr || name == nullptr || unique != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'\\' && base.back() != L'/') base += L'\\';
  // At most three characters of the prefix are used: "video" gives "vid".
  base += std::wstring(prefix != nullptr ? prefix : L"").substr(0, 3);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // The remainder runs from 0 to 0xFFFE, so adding 1 keeps the number off 0, the failure answer,
    // and within four hex digits.
    const UINT number =
        1 + (unsigned(::getpid()) * 7919u + ++counter * 104729u + unsigned(std::rand())) % 0xFFFFu;
    wchar_t hex[8];
    std::swprintf(hex, 8, L"%X", number);
    const std::wstring path = base + hex + L".tmp";
    // 259 characters is the longest that fits with the terminator.
    if (path.size() >= 260) break;
    const int made =
        ::open(Korb::nativePath(path).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0) {
      // The name is taken, so another number is tried, up to 1000 times; other errors end the
      // search at once.
      if (errno == EEXIST) continue;
      SetLastError(windowsError(errno));
      return 0;
    }
    ::close(made);
    std::wmemcpy(name, path.c_str(), path.size() + 1);
    return number;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  std::string folder = "/tmp";
  // The first variable that is set and not empty wins; /tmp remains when none is.
  for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != 0) {
      folder = value;
      break;
    }
  }
  std::wstring path = Korb::hostPath(folder);
  if (path.empty()) return 0;
  // The result ends in a separator, so a caller can append a file name directly.
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  // For a 10-character path a short buffer gets the answer 11, the size needed with the
  // terminator, while success answers 10, the length without it.
  if (bufferLength < path.size() + 1 || buffer == nullptr) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return DWORD(path.size() + 1);
  }
  std::wmemcpy(buffer, path.c_str(), path.size() + 1);
  return DWORD(path.size());
}
