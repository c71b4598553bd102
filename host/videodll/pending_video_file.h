#pragma once
// The file a recording is written to until it is complete: a file of no name (or of a temporary one)
// in the chosen name's folder, put in that name's place by commit() and gone when the recording ends
// any other way, so that a failed or killed recording never leaves a half-written file behind (nor
// harms one that was there).
#include <filesystem>
#include <optional>
#include <string>

#include "hostapi/win/file_system.h"

namespace Korb::Video {

class PendingVideoFile {
 public:
  // Null (with a reason) when the target is a folder or no file can be made in its folder.
  static std::optional<PendingVideoFile> create(const std::filesystem::path& target, std::string& reason);

  // The name under which the writer writes the video.
  const std::filesystem::path& path() const { return file_.writePath(); }
  // Puts the written file in the target's place; false (and the written file removed) when it cannot.
  bool commit() { return file_.commit(); }

 private:
  explicit PendingVideoFile(PendingFile file) : file_(std::move(file)) {}

  PendingFile file_;
};

}  // namespace Korb::Video
