#include "render/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

constexpr int kNameAttempts = 16;

// Creates the file only when no file of that name exists, so that nothing is overwritten.
bool createExclusive(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::wstring& targetHostPath)
    : target_(Korb::nativePath(targetHostPath)) {
  std::error_code error;
  if (targetHostPath.empty() || !target_.has_filename() || std::filesystem::is_directory(target_, error)) {
    return;
  }
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring suffix = Korb::formatText(L".%08x.tmp", static_cast<unsigned>(random()));
    const std::filesystem::path candidate = target_.string() + Korb::toUtf8(suffix);
    if (createExclusive(candidate)) {
      temporary_ = candidate;
      temporaryHostPath_ = targetHostPath + suffix;
      return;
    }
    if (errno != EEXIST) {
      return;
    }
  }
}

ReplacementFile::~ReplacementFile() {
  if (!temporary_.empty()) {
    std::error_code error;
    std::filesystem::remove(temporary_, error);
  }
}

bool ReplacementFile::commit() {
  if (temporary_.empty()) {
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    return false;
  }
  temporary_.clear();
  return true;
}

std::optional<Rivo::FileSpecifier> makeFileSpecifier(const ReplacementFile& file) {
  if (!file.isReady()) {
    return std::nullopt;
  }
  return Rivo::FileSpecifier(file.temporaryHostPath());
}
