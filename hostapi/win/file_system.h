#pragma once
// The host's file layer. Paths are written the Windows way ("C:\\dir\\name.png", "Support\\");
// both separators are accepted, and a drive letter maps onto a root folder that the host sets
// (by default the file system's root, so "C:\\tmp\\a.png" is "/tmp/a.png").
#include <filesystem>
#include <string>
#include <system_error>

#include "hostapi/korb_api.h"

namespace Korb {

KORB_API std::filesystem::path nativePath(const std::wstring& hostPath);
KORB_API std::wstring hostPath(const std::filesystem::path& native);
// The folder that a drive letter stands for; an empty path restores the default.
KORB_API void setDriveRoot(wchar_t driveLetter, const std::filesystem::path& root);
// A file in a folder found without regard to the case of its name, as the host's file search does.
KORB_API bool findFileNoCase(const std::filesystem::path& folder, const std::wstring& name,
                             std::filesystem::path& found);

// A new version of a file, written where no other file is or can be and put in the target's place
// only when it is complete, so that the target stays as it was until then and a process that dies
// mid-write leaves nothing behind. A target that is a symbolic link is replaced through the link:
// the link stays and the file it leads to gets the new contents.
class KORB_API PendingFile {
 public:
  explicit PendingFile(const std::filesystem::path& target);
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&& other) noexcept;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // A version that is not committed is discarded.
  ~PendingFile();

  // False when the target is a folder or its folder takes no new file; error() says why.
  bool isReady() const { return !writePath_.empty(); }
  const std::error_code& error() const { return error_; }
  // The name under which to write the new contents (open it, write, close it; then commit).
  const std::filesystem::path& writePath() const { return writePath_; }
  // The file that the new version replaces: the target, or where its symbolic links lead.
  const std::filesystem::path& destination() const { return destination_; }
  // Puts the new version in the destination's place; false (and the version discarded) when it cannot.
  bool commit();

 private:
  bool createUnnamed(const std::filesystem::path& folder);
  bool createNamed(const std::filesystem::path& folder);
  bool linkUnnamed();
  void discard();

  std::filesystem::path destination_;
  std::filesystem::path writePath_;
  std::filesystem::path temporaryName_;  // empty for an unnamed file
  int descriptor_ = -1;                  // the unnamed file, kept open until it is linked
  std::error_code error_;
};

// Whether a file can be made under this name, and a PendingFile beside it: the name within the
// longest name its folder takes, the whole path within the longest path.
KORB_API bool fileNameFits(const std::filesystem::path& target);

}  // namespace Korb
