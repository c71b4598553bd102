/*
 * Loads, finds and unloads libraries through dlopen, dlsym and dlclose. A table behind one mutex
 * owns a record for each loaded library, and the record's address is the module handle. Repeat
 * loads raise a count, and FreeLibrary unmaps the library when it reaches zero. Entry points run
 * with the mutex released, as they may call back into these functions.
 */
#include "hostapi/win/library_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "host/testkit/failures.h"
#include "host/win/host_folders.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/process.h"
#include "hostapi/win/text.h"

namespace {

// One mapped library. The table holds it by pointer, so its address, and with it the handle, stays
// the same when the vector grows.
struct LoadedLibrary {
  std::filesystem::path path;
  void* mapped = nullptr;
  DllMainFunction dllMain = nullptr;
  int loads = 0;
};

// The methods do not lock; the caller holds the mutex.
struct LibraryTable {
  std::mutex mutex;
  std::vector<std::unique_ptr<LoadedLibrary>> libraries;

  LoadedLibrary* byPath(const std::filesystem::path& path) {
    auto it =
        std::find_if(libraries.begin(), libraries.end(), [&](const auto& l) { return l->path == path; });
    return it != libraries.end() ? it->get() : nullptr;
  }
  // Compares addresses without dereferencing the handle, so a stale one gives null.
  LoadedLibrary* byHandle(HMODULE handle) {
    auto it = std::find_if(libraries.begin(), libraries.end(),
                           [&](const auto& l) { return reinterpret_cast<HMODULE>(l.get()) == handle; });
    return it != libraries.end() ? it->get() : nullptr;
  }
  // The library must be in the table, since the search result is used unchecked.
  std::unique_ptr<LoadedLibrary> take(const LoadedLibrary* library) {
    auto it =
        std::find_if(libraries.begin(), libraries.end(), [&](const auto& l) { return l.get() == library; });
    std::unique_ptr<LoadedLibrary> taken = std::move(*it);
    libraries.erase(it);
    return taken;
  }
};

LibraryTable& table() {
  static LibraryTable instance;
  return instance;
}

// Accepts tools.dll but not sub/tools.dll, C:tools.dll or "..", which keeps LoadLibraryW to names
// directly in the module folder.
bool isBareFileName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"/\\:") == std::wstring::npos && name != L"." && name != L"..";
}

HMODULE refuseLoad() {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

std::unique_ptr<LoadedLibrary> mapLibrary(const std::filesystem::path& path) {
  // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL keeps
  // the library's symbols from serving libraries loaded later.
  void* mapped = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (mapped == nullptr) {
    return nullptr;
  }
  auto library = std::make_unique<LoadedLibrary>();
  library->path = path;
  library->mapped = mapped;
  // Null when the library exports no DllMain.
  library->dllMain = reinterpret_cast<DllMainFunction>(::dlsym(mapped, "DllMain"));
  return library;
}

}  // namespace

HMODULE LoadLibraryW(const wchar_t* fileName) {
  const std::wstring name = fileName != nullptr ? fileName : L"";
  if (!isBareFileName(name) || Korb::Testkit::shouldFail(L"LoadLibrary:" + name)) {
    return refuseLoad();
  }
  std::filesystem::path path;
  if (!Korb::findFileNoCase(Korb::moduleFolder(), name, path) || !std::filesystem::is_regular_file(path)) {
    return refuseLoad();
  }
  path = std::filesystem::absolute(path);
  std::unique_lock lock(table().mutex);
  if (LoadedLibrary* loaded = table().byPath(path)) {
    ++loaded->loads;
    return reinterpret_cast<HMODULE>(loaded);
  }
  std::unique_ptr<LoadedLibrary> library = mapLibrary(path);
  if (library == nullptr) {
    return refuseLoad();
  }
  library->loads = 1;
  // Stays valid after the move below, which moves the pointer and not the record.
  LoadedLibrary& added = *library;
  table().libraries.push_back(std::move(library));
  // The mutex is not recursive, so a DllMain that loads a library itself would otherwise deadlock.
  lock.unlock();
  if (added.dllMain != nullptr) {
    added.dllMain(reinterpret_cast<HINSTANCE>(&added), DLL_PROCESS_ATTACH, nullptr);
  }
  return reinterpret_cast<HMODULE>(&added);
}

HMODULE GetModuleHandleW(const wchar_t* fileName) {
  const std::wstring name = fileName != nullptr ? fileName : L"";
  if (isBareFileName(name)) {
    std::lock_guard lock(table().mutex);
    for (const auto& library : table().libraries) {
      // Compares the whole file name with its extension. The load count is left alone, so the
      // handle lasts only as long as the loads of others.
      if (Korb::equalsNoCase(Korb::fromUtf8(library->path.filename().string()), name)) {
        return reinterpret_cast<HMODULE>(library.get());
      }
    }
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE handle, const char* name) {
  // Stays null for a null name, a failure asked for by a test, an unknown handle or a missing
  // symbol; they share one error code.
  void* found = nullptr;
  if (name != nullptr && !Korb::Testkit::shouldFail(L"GetProcAddress:" + Korb::fromUtf8(name))) {
    std::lock_guard lock(table().mutex);
    if (LoadedLibrary* library = table().byHandle(handle)) {
      found = ::dlsym(library->mapped, name);
    }
  }
  if (found == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
  }
  return reinterpret_cast<FARPROC>(found);
}

BOOL FreeLibrary(HMODULE handle) {
  std::unique_lock lock(table().mutex);
  LoadedLibrary* library = table().byHandle(handle);
  if (library == nullptr) {
    return FALSE;
  }
  if (--library->loads > 0) {
    return TRUE;
  }
  // Taken out before the unlock, so no other thread can find the handle during the unload. The
  // record itself lives until the function returns.
  std::unique_ptr<LoadedLibrary> unloaded = table().take(library);
  lock.unlock();
  // The entry point hears of the unload before the library is unmapped, as the system loader does it.
  if (unloaded->dllMain != nullptr) {
    unloaded->dllMain(handle, DLL_PROCESS_DETACH, nullptr);
  }
  ::dlclose(unloaded->mapped);
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, wchar_t* fileName, DWORD size) {
  std::wstring name;
  if (module == nullptr) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    // Only the last separator becomes a backslash: /opt/korb/app gives /opt/korb\app.
    name = Korb::fromUtf8(program.parent_path().string()) + L"\\" + Korb::fromUtf8(program.filename().string());
  } else {
    std::lock_guard lock(table().mutex);
    const LoadedLibrary* library = table().byHandle(module);
    if (library == nullptr) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    name = Korb::fromUtf8(library->path.string());
  }
  if (fileName == nullptr || size == 0) return 0;
  // Leaves room for the terminator. A name of 10 characters with size 8 is cut to 7 and returns 8;
  // with size 11 it fits and returns 10.
  const size_t copied = std::min<size_t>(name.size(), size - 1);
  std::copy_n(name.begin(), copied, fileName);
  fileName[copied] = L'\0';
  return copied < name.size() ? size : DWORD(copied);
}
