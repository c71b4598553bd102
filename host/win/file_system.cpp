#include "hostapi/win/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <mutex>
#include <random>
#include <set>

#include "host/win/file_system.h"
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

bool isDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

constexpr int kMostLinks = 40;  // as many as the system follows in one path
constexpr int kNameAttempts = 16;
// A temporary name's length does not grow with the target's, so that any name that fits its folder
// has room for its temporary file beside it: "." + 16 hex digits + ".tmp".
constexpr std::size_t kTemporaryNameLength = 21;

std::error_code lastError() {
  return {errno, std::generic_category()};
}

// The file that a name stands for: the name itself, or the end of the chain of symbolic links that
// starts at it (which need not exist yet).
std::filesystem::path followLinks(std::filesystem::path path, std::error_code& error) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code ignored;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored))) {
      return path;
    }
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) {
      return path;
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::filesystem::path temporaryNameIn(const std::filesystem::path& folder) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return folder / formatText(L".%016llx.tmp", static_cast<unsigned long long>(random()));
}

// The descriptor's own name, which opens the very file even when it has no name in any folder.
std::filesystem::path descriptorPath(int descriptor) {
  return "/proc/self/fd/" + std::to_string(descriptor);
}

// The longest name the folder (or the nearest one above it that exists) takes.
std::size_t longestNameIn(std::filesystem::path folder) {
  std::error_code ignored;
  while (!std::filesystem::is_directory(folder, ignored) && folder.has_relative_path()) {
    folder = folder.parent_path();
  }
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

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

std::wstring hostPath(const std::filesystem::path& native) {
  return fromUtf8(native.string());
}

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

PendingFile::PendingFile(const std::filesystem::path& target) {
  if (!target.has_filename()) {
    error_ = std::make_error_code(std::errc::invalid_argument);
    return;
  }
  destination_ = followLinks(target, error_);
  std::error_code ignored;
  if (!error_ && std::filesystem::is_directory(destination_, ignored)) {
    error_ = std::make_error_code(std::errc::is_a_directory);
  }
  if (error_) {
    return;
  }
  const std::filesystem::path folder = folderOf(destination_);
  if (!createUnnamed(folder) && !error_) {
    createNamed(folder);
  }
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : destination_(std::move(other.destination_)),
      writePath_(std::move(other.writePath_)),
      temporaryName_(std::move(other.temporaryName_)),
      descriptor_(other.descriptor_),
      error_(other.error_) {
  other.writePath_.clear();
  other.temporaryName_.clear();
  other.descriptor_ = -1;
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this != &other) {
    discard();
    destination_ = std::move(other.destination_);
    writePath_ = std::move(other.writePath_);
    temporaryName_ = std::move(other.temporaryName_);
    descriptor_ = other.descriptor_;
    error_ = other.error_;
    other.writePath_.clear();
    other.temporaryName_.clear();
    other.descriptor_ = -1;
  }
  return *this;
}

PendingFile::~PendingFile() {
  discard();
}

// A file with no name at all: the system removes it with the last descriptor, whatever ends the
// process. False without an error where the file system has no such files.
bool PendingFile::createUnnamed(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error_ = lastError();
    }
    return false;
  }
  std::error_code ignored;
  if (!std::filesystem::exists(descriptorPath(descriptor), ignored)) {
    ::close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  writePath_ = descriptorPath(descriptor);
  return true;
}

// A new file under a name of its own, made only where no file of that name is (nor a link).
bool PendingFile::createNamed(const std::filesystem::path& folder) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path name = temporaryNameIn(folder);
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor >= 0) {
      ::close(descriptor);
      temporaryName_ = name;
      writePath_ = name;
      return true;
    }
    if (errno != EEXIST) {
      error_ = lastError();
      return false;
    }
  }
  error_ = std::make_error_code(std::errc::file_exists);
  return false;
}

// A link cannot replace a file: where the destination exists, the file gets a temporary name
// first and that name is moved over the destination.
bool PendingFile::linkUnnamed() {
  if (::linkat(AT_FDCWD, writePath_.c_str(), AT_FDCWD, destination_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno != EEXIST) {
    error_ = lastError();
    return false;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path name = temporaryNameIn(folderOf(destination_));
    if (::linkat(AT_FDCWD, writePath_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporaryName_ = name;
      std::filesystem::rename(temporaryName_, destination_, error_);
      return !error_;
    }
    if (errno != EEXIST) {
      error_ = lastError();
      return false;
    }
  }
  error_ = std::make_error_code(std::errc::file_exists);
  return false;
}

bool PendingFile::commit() {
  if (!isReady()) {
    return false;
  }
  bool placed = false;
  if (descriptor_ >= 0) {
    placed = linkUnnamed();
  } else {
    std::filesystem::rename(temporaryName_, destination_, error_);
    placed = !error_;
  }
  if (placed) {
    temporaryName_.clear();
  }
  discard();
  return placed;
}

void PendingFile::discard() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!temporaryName_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporaryName_, ignored);
    temporaryName_.clear();
  }
  writePath_.clear();
}

bool fileNameFits(const std::filesystem::path& target) {
  std::error_code ignored;
  const std::filesystem::path destination = std::filesystem::absolute(followLinks(target, ignored), ignored);
  const std::size_t longestName = longestNameIn(folderOf(destination));
  const std::size_t folderLength = folderOf(destination).string().size() + 1;
  const std::size_t nameLength = std::max(destination.filename().string().size(), kTemporaryNameLength);
  // PATH_MAX counts the terminating null.
  return nameLength <= longestName && folderLength + nameLength < PATH_MAX;
}

ReadStatus readRegularFile(const std::filesystem::path& path, std::string& contents, std::string& reason) {
  // Without blocking: a FIFO in the file's place would otherwise wait for a writer for ever.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT) {
      return ReadStatus::kMissing;
    }
    reason = lastError().message();
    return ReadStatus::kRefused;
  }
  const FileDescriptor file(descriptor);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    reason = lastError().message();
    return ReadStatus::kRefused;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
    return ReadStatus::kRefused;
  }
  contents.clear();
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    if (got == 0) {
      return ReadStatus::kRead;
    }
    if (got < 0 && errno != EINTR) {
      reason = lastError().message();
      return ReadStatus::kRefused;
    }
    if (got > 0) {
      contents.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
}

ReadStatus readProfileFile(const std::filesystem::path& path, std::string& contents) {
  std::string reason;
  const ReadStatus status = readRegularFile(path, contents, reason);
  if (status != ReadStatus::kRefused) {
    return status;
  }
  static std::mutex mutex;
  static std::set<std::filesystem::path> reported;
  std::lock_guard lock(mutex);
  if (reported.insert(path).second) {
    std::fprintf(stderr, "korb: the profile file %s cannot be read (%s); its defaults are used\n",
                 path.c_str(), reason.c_str());
  }
  return status;
}

bool writeProfileFile(const std::filesystem::path& path, const std::string& contents) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  PendingFile file(path);
  // What the reader refused is not replaced either: it is not the host's.
  const auto kind = std::filesystem::status(file.destination(), ignored).type();
  if (!file.isReady() ||
      (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found)) {
    return false;
  }
  {
    std::ofstream out(file.writePath(), std::ios::binary | std::ios::trunc);
    out << contents;
    out.close();
    if (!out) {
      return false;
    }
  }
  return file.commit();
}

}  // namespace Korb
