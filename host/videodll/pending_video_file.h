#pragma once
// The file a recording is written to until it is complete: a new file beside the chosen name, moved
// over it by commit() and removed when the recording ends any other way, so that a failed recording
// never leaves a half-written file under that name (nor harms one that was there).
#include <filesystem>
#include <optional>
#include <string>

namespace Korb::Video {

class PendingVideoFile {
 public:
  // Makes the file, empty, in the target's folder. Null (with a reason) when the target is a folder
  // or the file cannot be made there.
  static std::optional<PendingVideoFile> create(const std::filesystem::path& target, std::string& reason);

  PendingVideoFile(PendingVideoFile&& other) noexcept;
  PendingVideoFile& operator=(PendingVideoFile&& other) noexcept;
  PendingVideoFile(const PendingVideoFile&) = delete;
  ~PendingVideoFile();

  const std::filesystem::path& path() const { return path_; }
  // Puts the written file in the target's place; false (and the written file removed) when it cannot.
  bool commit();

 private:
  PendingVideoFile(std::filesystem::path path, std::filesystem::path target);
  void discard();

  std::filesystem::path path_;
  std::filesystem::path target_;
};

}  // namespace Korb::Video
