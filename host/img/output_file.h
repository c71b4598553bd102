#pragma once
// A file being written by a codec: opened over the host path, closed on every way out, and
// answering whether every byte reached the file. Writes are gathered in a buffer of its own;
// writes at an offset go straight to the file.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "hostapi/img/rivo_codec.h"

namespace Rivo {

class OutputFile {
 public:
  explicit OutputFile(const FileSpecifier& file);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // A C stream over the file, for libraries that write through one; opened on first use, and then
  // the only way of writing.
  std::FILE* stream();
  bool write(const void* data, std::size_t size);
  bool writeAt(std::int64_t offset, const void* data, std::size_t size);
  // Flushes and closes; false when a write, the flush or the close failed.
  bool close();

 private:
  bool flush();

  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  bool failed_ = false;
};

// Little-endian fields of file headers.
inline void putLe16(std::uint8_t* at, unsigned value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
inline void putLe32(std::uint8_t* at, std::uint32_t value) {
  putLe16(at, value & 0xFFFF);
  putLe16(at + 2, value >> 16);
}

}  // namespace Rivo
