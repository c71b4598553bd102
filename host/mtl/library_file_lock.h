#pragma once
// The lock a material library file carries while the host holds it open: an open-file-description
// lock on its own descriptor. A classic (process-wide) fcntl lock would not do: closing any
// descriptor of the file in the process, SQLite's included, drops all of the process's classic locks
// on it, SQLite's own with them.
#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb::Mtl {

class KORB_API LibraryFileLock {
 public:
  // kShared while a library is open for reading; kExclusive only for a writer to learn that nobody
  // holds the file, released before SQLite opens it (it would stand in the way of SQLite's own
  // write locks).
  enum Kind { kShared, kExclusive };
  LibraryFileLock() = default;
  ~LibraryFileLock();
  LibraryFileLock(LibraryFileLock&& other) noexcept;
  LibraryFileLock& operator=(LibraryFileLock&& other) noexcept;
  LibraryFileLock(const LibraryFileLock&) = delete;
  LibraryFileLock& operator=(const LibraryFileLock&) = delete;

  // Opens the file and locks all of it; false with a reason when the file cannot be opened or
  // another holder's lock is in the way (the lock never waits).
  bool acquire(const std::filesystem::path& path, Kind kind, std::string& error);
  void release();
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace Korb::Mtl
