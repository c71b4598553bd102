#include "hostapi/win/file_system.h"

#include <array>
#include <cwctype>
#include <mutex>

#include "hostapi/win/text.h"

namespace Korb {

namespace {

struct DriveRoots {
  std::mutex mutex;
  std::array<std::filesystem::path, 26> roots;
};

DriveRoots& driveRoots() {
  static DriveRoots instance;
  return instance;
}

std::filesystem::path rootOf(wchar_t letter) {
  auto& drives = driveRoots();
  std::lock_guard lock(drives.mutex);
  const auto& root = drives.roots[static_cast<size_t>(std::towupper(letter) - L'A')];
  return root.empty() ? std::filesystem::path("/") : root;
}

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

std::filesystem::path nativePath(const std::wstring& hostPathText) {
  std::wstring text = hostPathText;
  for (auto& c : text) {
    if (c == L'\\') {
      c = L'/';
    }
  }
  if (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == L':') {
    std::wstring rest = text.substr(2);
    while (!rest.empty() && rest.front() == L'/') {
      rest.erase(rest.begin());
    }
    return rootOf(text[0]) / std::filesystem::path(toUtf8(rest));
  }
  return std::filesystem::path(toUtf8(text));
}

std::wstring hostPath(const std::filesystem::path& native) { return fromUtf8(native.string()); }

void setDriveRoot(wchar_t driveLetter, const std::filesystem::path& root) {
  if (!isDriveLetter(driveLetter)) {
    return;
  }
  auto& drives = driveRoots();
  std::lock_guard lock(drives.mutex);
  drives.roots[static_cast<size_t>(std::towupper(driveLetter) - L'A')] = root;
}

bool findFileNoCase(const std::filesystem::path& folder, const std::wstring& name,
                    std::filesystem::path& found) {
  std::error_code error;
  const auto exact = folder / toUtf8(name);
  if (std::filesystem::is_regular_file(exact, error)) {
    found = exact;
    return true;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && equalsNoCase(fromUtf8(entry.path().filename().string()), name)) {
      found = entry.path();
      return true;
    }
  }
  return false;
}

}  // namespace Korb
