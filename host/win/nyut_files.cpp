/*
 * Checks whether paths exist and creates folders, parents included, turning filesystem errors into
 * false.
 */
#include "hostapi/win/nyut_files.h"

#include <filesystem>
#include <system_error>

#include "hostapi/win/file_system.h"

namespace NyUt {

bool GetFileStatus(const wchar_t* path) {
  if (path == nullptr || *path == 0) return false;
  std::error_code error;
  return std::filesystem::exists(Korb::nativePath(path), error);
}

bool CreateDir(const wchar_t* path) {
  if (path == nullptr || *path == 0) return false;
  std::error_code error;
  const std::filesystem::path native = Korb::nativePath(path);
  std::filesystem::create_directories(native, error);
  // Asks the disk, because create_directories also returns false for a folder that already exists.
  return std::filesystem::is_directory(native, error);
}

}  // namespace NyUt
