/*
 * Makes the file a recording is written to, or explains why it cannot: either the target is no
 * file name or its folder takes no file. The reason is set only on failure.
 */
#include "host/videodll/pending_video_file.h"

namespace Korb::Video {

std::optional<PendingVideoFile> PendingVideoFile::create(const std::filesystem::path& target,
                                                         std::string& reason) {
  PendingFile file(target);
  if (file.isReady()) {
    return PendingVideoFile(std::move(file));
  }
  if (file.error() == std::errc::is_a_directory || file.error() == std::errc::invalid_argument) {
    reason = "not a file name: " + target.string();
  } else {
    reason = "cannot write in " + target.parent_path().string() + ": " + file.error().message();
  }
  return std::nullopt;
}

}  // namespace Korb::Video
