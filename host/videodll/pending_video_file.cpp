#include "host/videodll/pending_video_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace Korb::Video {

namespace {

constexpr int kNameAttempts = 16;

// A hidden name in the target's folder: ".<name>.<random>.part".
std::filesystem::path pendingNameFor(const std::filesystem::path& target, std::mt19937_64& random) {
  const std::string suffix = std::to_string(random() % 1000000000ULL);
  return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".part");
}

}  // namespace

std::optional<PendingVideoFile> PendingVideoFile::create(const std::filesystem::path& target,
                                                         std::string& reason) {
  std::error_code ignored;
  if (target.filename().empty() || std::filesystem::is_directory(target, ignored)) {
    reason = "not a file name: " + target.string();
    return std::nullopt;
  }
  std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::filesystem::path path = pendingNameFor(target, random);
    // Made new (never an existing file or a link followed), with the permissions the user's umask gives.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor >= 0) {
      ::close(descriptor);
      return PendingVideoFile(std::move(path), target);
    }
    if (errno != EEXIST) {
      reason = "cannot write in " + target.parent_path().string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  reason = "no free file name in " + target.parent_path().string();
  return std::nullopt;
}

PendingVideoFile::PendingVideoFile(std::filesystem::path path, std::filesystem::path target)
    : path_(std::move(path)), target_(std::move(target)) {}

PendingVideoFile::PendingVideoFile(PendingVideoFile&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)) {
  other.path_.clear();
}

PendingVideoFile& PendingVideoFile::operator=(PendingVideoFile&& other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    other.path_.clear();
  }
  return *this;
}

PendingVideoFile::~PendingVideoFile() {
  discard();
}

bool PendingVideoFile::commit() {
  if (path_.empty()) {
    return false;
  }
  std::error_code error;
  std::filesystem::rename(path_, target_, error);
  if (error) {
    discard();
    return false;
  }
  path_.clear();
  return true;
}

void PendingVideoFile::discard() {
  if (!path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    path_.clear();
  }
}

}  // namespace Korb::Video
