/*
 * Writes a file through a descriptor, either with a memory buffer in front or through a C stream.
 * The two ways do not mix: stream() empties the buffer and takes the descriptor over, after which
 * write and writeAt fail. A failed write is remembered in failed_ and reported by close. Call
 * close to finish, since the destructor does not write out what is still buffered.
 */
#include "host/img/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "host/win/file_descriptors.h"
#include "hostapi/win/file_system.h"

namespace Rivo {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool writeAllAt(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

}  // namespace

OutputFile::OutputFile(const FileSpecifier& file) {
  buffer_.reserve(kBufferSize);
  if (file.openFile() == nullptr) {
    fd_ = ::open(Korb::nativePath(file.hostPath()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return;
  }
  // The caller's handle stays the caller's: the file is written through a copy of it, from the start.
  const int held = Korb::fileDescriptorOf(file.openFile());
  if (held < 0) return;
  // The copy shares its file offset with the caller's handle, so the offset is set to 0 as well;
  // truncating alone would leave writes starting where the caller stood.
  fd_ = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
  if (fd_ >= 0 && (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)) {
    ::close(fd_);
    fd_ = -1;
  }
}

OutputFile::~OutputFile() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::FILE* OutputFile::stream() {
  if (stream_ == nullptr && fd_ >= 0 && flush()) {
    // From here the stream owns the descriptor, and fclose closes both.
    stream_ = ::fdopen(fd_, "wb");
    if (stream_ != nullptr) {
      std::setvbuf(stream_, nullptr, _IOFBF, kBufferSize);
    }
  }
  return stream_;
}

bool OutputFile::flush() {
  if (!buffer_.empty()) {
    failed_ = failed_ || !writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
  }
  return !failed_;
}

bool OutputFile::write(const void* data, std::size_t size) {
  if (fd_ < 0 || stream_ != nullptr || failed_) {
    failed_ = true;
    return false;
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // With 1,000,000 bytes held, 100,000 more would pass the limit of 1,048,576, so the held bytes
  // are written first.
  if (buffer_.size() + size > kBufferSize && !flush()) {
    return false;
  }
  // The buffer is empty here, as anything held would have passed the limit and been flushed, so
  // writing straight to the file keeps the order.
  if (size >= kBufferSize) {
    failed_ = !writeAll(fd_, bytes, size);
    return !failed_;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + size);
  return true;
}

bool OutputFile::writeAt(std::int64_t offset, const void* data, std::size_t size) {
  // Flushing first lets this write land on top of bytes that were still buffered. pwrite leaves
  // the file offset alone, so later writes carry on where they left off.
  if (fd_ < 0 || stream_ != nullptr || !flush()) {
    failed_ = true;
    return false;
  }
  failed_ = !writeAllAt(fd_, static_cast<const std::uint8_t*>(data), size, offset);
  return !failed_;
}

bool OutputFile::close() {
  if (fd_ < 0) {
    return false;
  }
  bool ok = false;
  if (stream_ != nullptr) {
    ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
  } else {
    ok = flush();
    ok = ::close(fd_) == 0 && ok;
  }
  // Keeps the destructor from closing again, and makes a second close return false.
  fd_ = -1;
  return ok && !failed_;
}

}  // namespace Rivo
