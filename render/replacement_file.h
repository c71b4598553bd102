#pragma once
// A new version of an image file, written where no other file is and put in the target's place only
// when it is complete. Until then the target stays as it was; a version that is not committed is
// removed. A target that is a symbolic link keeps the link: the file it leads to is replaced.
#include <optional>
#include <string>

#include "hostapi/img/rivo_codec.h"
#include "hostapi/win/file_system.h"

class ReplacementFile {
 public:
  explicit ReplacementFile(const std::wstring& targetHostPath);

  // False when the target names a folder or the folder takes no new file.
  bool isReady() const { return file_.isReady(); }
  // The name to write the new version under, in the host's path form.
  const std::wstring& temporaryHostPath() const { return temporaryHostPath_; }
  // Puts the new version in place of the target.
  bool commit() { return file_.commit(); }

 private:
  Korb::PendingFile file_;
  std::wstring temporaryHostPath_;
};

// The file specifier over which a writer writes a replacement, or none when it is not ready.
std::optional<Rivo::FileSpecifier> makeFileSpecifier(const ReplacementFile& file);
