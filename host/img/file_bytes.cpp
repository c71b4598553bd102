/*
 * Loads a whole file in one read, taking its size from the file system first so that an oversized
 * file is turned away before memory is set aside for it.
 */
#include "host/img/file_bytes.h"

#include <fstream>
#include <system_error>

namespace Korb::Img {

bool readFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::error_code failure;
  const std::uintmax_t size = std::filesystem::file_size(path, failure);
  if (failure) {
    error = "cannot open the file";
    return false;
  }
  if (size > kLargestImageFile) {
    error = "the file is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken gives fewer bytes and is refused; an empty file
  // passes, with 0 bytes asked for and 0 got.
  if (std::size_t(in.gcount()) != bytes.size()) {
    error = "cannot read the file";
    return false;
  }
  return true;
}

}  // namespace Korb::Img
