#pragma once
// A fresh folder for a test's files, removed with everything in it at the end of the scope.
#include <filesystem>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb::Testkit {

class KORB_API TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // A file in the folder named the host's way.
  std::wstring hostPath(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

KORB_API void writeTextFile(const std::filesystem::path& path, const std::string& text);
KORB_API std::string readTextFile(const std::filesystem::path& path);
// A native folder the way the host writes it: "C:\tmp\...\".
KORB_API std::wstring hostFolder(const std::filesystem::path& native);
// The names of the files and folders in the folder, sorted.
KORB_API std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace Korb::Testkit
