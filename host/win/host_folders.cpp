/*
 * Keeps three folder paths behind one mutex and works out a default when one is read while unset.
 * An empty path means unset, so setting an empty one brings the default back. Getters return
 * copies, which a later change does not touch.
 */
#include "host/win/host_folders.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace Korb {

namespace {

struct Folders {
  std::mutex mutex;
  std::filesystem::path modules;
  std::filesystem::path resources;
  std::filesystem::path profile;
};

Folders& folders() {
  static Folders instance;
  return instance;
}

// Asks the dynamic linker which loaded file holds this very function, and falls back to the
// current folder.
std::filesystem::path hostLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&hostLibraryFolder), &info) != 0 && info.dli_fname != nullptr) {
    return std::filesystem::absolute(info.dli_fname).parent_path();
  }
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path moduleFolder() {
  std::lock_guard lock(folders().mutex);
  if (folders().modules.empty()) {
    folders().modules = hostLibraryFolder();
  }
  return folders().modules;
}

void setModuleFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(folders().mutex);
  folders().modules = folder;
}

std::filesystem::path resourceFolder() {
  std::lock_guard lock(folders().mutex);
  if (folders().resources.empty()) {
    folders().resources = hostLibraryFolder();
  }
  return folders().resources;
}

void setResourceFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(folders().mutex);
  folders().resources = folder;
}

std::filesystem::path profileFolder() {
  std::lock_guard lock(folders().mutex);
  if (folders().profile.empty()) {
    // The user id keeps users of one temporary folder apart.
    folders().profile = std::filesystem::temp_directory_path() / ("korb-profile-" + std::to_string(::getuid()));
  }
  std::error_code ignored;
  // Runs on each call, so a deleted or newly set folder is made too; the path is returned even if
  // that fails.
  std::filesystem::create_directories(folders().profile, ignored);
  return folders().profile;
}

void setProfileFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(folders().mutex);
  folders().profile = folder;
}

}  // namespace Korb
