#include "host/mtl/library_file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Korb::Mtl {

LibraryFileLock::~LibraryFileLock() {
  release();
}

LibraryFileLock::LibraryFileLock(LibraryFileLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

LibraryFileLock& LibraryFileLock::operator=(LibraryFileLock&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

bool LibraryFileLock::acquire(const std::filesystem::path& path, Kind kind, std::string& error) {
  release();
  const int descriptor = ::open(path.c_str(), (kind == kShared ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct flock whole {};
  whole.l_type = kind == kShared ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end, however far it grows
  whole.l_pid = 0;  // open-file-description locks need 0 here
  if (::fcntl(descriptor, F_OFD_SETLK, &whole) != 0) {
    error = errno == EAGAIN || errno == EACCES ? "another program holds the file" : std::strerror(errno);
    ::close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  return true;
}

void LibraryFileLock::release() {
  if (descriptor_ >= 0) ::close(descriptor_);  // the lock goes with its open file description
  descriptor_ = -1;
}

}  // namespace Korb::Mtl
