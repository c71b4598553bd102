/*
 * Loads resource libraries, which are JSON files in the resource folder, and hands out their
 * strings and data by number. loadDll puts each library into one process-wide table and counts its
 * loads; loadString and loadData look the handle up there, and freeDll drops the library when its
 * count reaches zero. One mutex guards the table, the counts and the parsed contents, so each of
 * these calls holds it while it uses them.
 */
#include "hostapi/win/resource_library.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/testkit/failures.h"
#include "host/win/host_folders.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

// The body behind an HINSTANCE. The table owns it through a unique_ptr, so its address, which is
// the handle, stays the same while other libraries come and go.
struct HINSTANCE__ {
  std::wstring fileName;
  nlohmann::json resources;
  int loadCount = 0;
};

namespace {

struct LoadedLibraries {
  std::mutex mutex;
  std::map<std::wstring, std::unique_ptr<HINSTANCE__>> byName;  // upper-case file name
};

// Never destroyed: holders in static objects of modules and programs free their libraries when
// the process exits, possibly after a function-local static made later would already be gone.
LoadedLibraries& libraries() {
  static LoadedLibraries* instance = new LoadedLibraries;
  return *instance;
}

bool readLibrary(const std::filesystem::path& path, nlohmann::json& resources) {
  std::ifstream in(path);
  if (!in) {
    return false;
  }
  try {
    resources = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  // The object test must come first, because value() throws on other JSON kinds.
  return resources.is_object() && resources.value("format", "") == "korb-resources-1";
}

// Compares addresses without reading through the handle, so null, foreign or already freed handles
// simply find nothing. The caller must hold the mutex for as long as it uses the result.
HINSTANCE__* findLoaded(HINSTANCE instance) {
  for (auto& [name, library] : libraries().byName) {
    if (library.get() == instance) {
      return library.get();
    }
  }
  return nullptr;
}

}  // namespace

HINSTANCE NyUtResource::loadDll(const wchar_t* fileName, DWORD /*flags*/, void* /*callback*/) {
  if (fileName == nullptr || *fileName == 0) {
    return nullptr;
  }
  const std::wstring name = fileName;
  // Only a bare file name is accepted; a separator or drive colon could lead out of the resource
  // folder.
  if (name.find_first_of(L"/\\:") != std::wstring::npos ||
      Korb::Testkit::shouldFail(L"loadResource:" + name)) {
    return nullptr;
  }
  // Held through the file read as well, so two threads asking for the same library cannot both
  // load it.
  std::lock_guard lock(libraries().mutex);
  const std::wstring key = Korb::upperAscii(name);
  if (auto it = libraries().byName.find(key); it != libraries().byName.end()) {
    // "Res.dll" and "RES.DLL" share one entry and handle; two loads need two frees.
    ++it->second->loadCount;
    return it->second.get();
  }
  std::filesystem::path path;
  if (!Korb::findFileNoCase(Korb::resourceFolder(), name, path)) {
    return nullptr;
  }
  auto library = std::make_unique<HINSTANCE__>();
  if (!readLibrary(path, library->resources)) {
    return nullptr;
  }
  library->fileName = name;
  library->loadCount = 1;
  // Taken before the move below, which leaves library empty.
  HINSTANCE handle = library.get();
  libraries().byName.emplace(key, std::move(library));
  return handle;
}

bool NyUtResource::freeDll(HINSTANCE instance) {
  std::lock_guard lock(libraries().mutex);
  HINSTANCE__* library = findLoaded(instance);
  if (library == nullptr) {
    return false;
  }
  if (--library->loadCount == 0) {
    // Destroys the library, so neither the pointer nor the handle may be used afterwards.
    libraries().byName.erase(Korb::upperAscii(library->fileName));
  }
  return true;
}

bool NyRxResourceInstance::loadString(unsigned id, std::wstring& text) const {
  // Cleared first, so that every failure leaves the text empty.
  text.clear();
  std::lock_guard lock(libraries().mutex);
  HINSTANCE__* library = findLoaded(instance_);
  if (library == nullptr) {
    return false;
  }
  const auto strings = library->resources.find("strings");
  if (strings == library->resources.end()) {
    return false;
  }
  // Numbers are decimal member names in the JSON: id 101 is looked up as "101".
  const auto entry = strings->find(std::to_string(id));
  if (entry == strings->end() || !entry->is_string()) {
    return false;
  }
  text = Korb::fromUtf8(entry->get<std::string>());
  return true;
}

namespace {

// The library's section that holds the resources of a type.
std::string sectionOfType(const std::string& type) {
  // The comparison is exact, so the type must come in upper case, as loadData passes it. Other
  // types share "rcdata".
  if (type == "XML") return "xml";
  if (type == "DIALOG") return "dialogs";
  if (type == "BITMAP") return "bitmaps";
  if (type == "ICON") return "icons";
  if (type == "CURSOR") return "cursors";
  if (type == "MENU") return "menus";
  return "rcdata";
}

}  // namespace

bool NyRxResourceInstance::loadData(const wchar_t* type, unsigned id, std::string& bytes) const {
  bytes.clear();
  if (type == nullptr) {
    return false;
  }
  std::lock_guard lock(libraries().mutex);
  HINSTANCE__* library = findLoaded(instance_);
  if (library == nullptr) {
    return false;
  }
  const std::string kind = Korb::toUtf8(Korb::upperAscii(type));
  const auto section = library->resources.find(sectionOfType(kind));
  if (section == library->resources.end()) {
    return false;
  }
  const auto entry = section->find(std::to_string(id));
  if (entry == section->end()) {
    return false;
  }
  // A string entry is returned without its JSON quotes; anything else is written back as JSON
  // text, which loadResourceBitmap parses again for its palette and rows.
  bytes = entry->is_string() ? entry->get<std::string>() : entry->dump();
  return true;
}
