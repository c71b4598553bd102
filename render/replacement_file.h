#pragma once
// A new version of a file, written beside the target under a temporary name of its own and moved
// over the target only when it is complete. Until then the target stays as it was; a version
// that is not committed is removed.
#include <filesystem>
#include <optional>
#include <string>

#include "hostapi/img/rivo_codec.h"

class ReplacementFile {
 public:
  explicit ReplacementFile(const std::wstring& targetHostPath);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // False when the target names a folder or the folder takes no new file.
  bool isReady() const { return !temporary_.empty(); }
  // The temporary file in the host's path form.
  const std::wstring& temporaryHostPath() const { return temporaryHostPath_; }
  // Puts the new version in place of the target.
  bool commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::wstring temporaryHostPath_;
};

// The file specifier over which a writer writes a replacement, or none when it is not ready.
std::optional<Rivo::FileSpecifier> makeFileSpecifier(const ReplacementFile& file);
