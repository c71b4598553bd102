/*
 * Finds a bare file name in the support folder, whatever its case, and returns the full path;
 * until setSupportFolder names a folder, the search uses Support under the resource folder.
 */
#include "hostapi/ed/find_file.h"

#include "host/win/host_folders.h"
#include "hostapi/win/file_system.h"

namespace {

std::filesystem::path& chosenSupportFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

namespace Korb {

std::filesystem::path supportFolder() {
  return chosenSupportFolder().empty() ? resourceFolder() / "Support" : chosenSupportFolder();
}

void setSupportFolder(const std::filesystem::path& folder) {
  chosenSupportFolder() = folder;
}

}  // namespace Korb

int nyedFindFile(const wchar_t* fileName, std::wstring& found) {
  constexpr int kFound = 5100, kNotFound = -5001;
  if (fileName == nullptr || *fileName == 0) return kNotFound;
  const std::wstring name(fileName);
  // Only a plain name passes: `sub\a.txt` and `C:a.txt` end here.
  if (name.find_first_of(L"\\/:") != std::wstring::npos) return kNotFound;
  std::filesystem::path path;
  // A folder can match the name too, hence the second test.
  if (!Korb::findFileNoCase(Korb::supportFolder(), name, path) || !std::filesystem::is_regular_file(path)) {
    return kNotFound;
  }
  found = Korb::hostPath(path);
  return kFound;
}
