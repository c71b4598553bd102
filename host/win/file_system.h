#pragma once
// The host's own files: an owned descriptor, and the reading of files the host keeps (the profile's).
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

// A file descriptor closed with its owner.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

enum class ReadStatus { kRead, kMissing, kRefused };

// Reads a regular file whole. A folder, a FIFO, a device or an unreadable file in its place is
// refused at once, never waited for, with the reason; a missing file is no error.
KORB_API ReadStatus readRegularFile(const std::filesystem::path& path, std::string& contents,
                                    std::string& reason);

// A file of the profile folder, read as readRegularFile reads it; a refused file is reported on the
// standard error once per name, and its reader then goes on with its defaults.
KORB_API ReadStatus readProfileFile(const std::filesystem::path& path, std::string& contents);

// Writes a file of the profile folder in one piece (through a PendingFile); false when the folder
// does not take it.
KORB_API bool writeProfileFile(const std::filesystem::path& path, const std::string& contents);

}  // namespace Korb
