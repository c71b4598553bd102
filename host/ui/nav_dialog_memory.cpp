/*
 * Keeps the last folder and filter index of navigation dialogs in one JSON file in the profile
 * folder. Each call works on the file itself, so a recall sees what an earlier run stored.
 */
#include "host/ui/nav_dialog_memory.h"

#include <nlohmann/json.hpp>

#include "host/win/bounded_json.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Json = nlohmann::json;

std::filesystem::path memoryFile() {
  return profileFolder() / "NavigationDialogs.json";
}

Json readMemory() {
  std::string in;
  if (readProfileFile(memoryFile(), in) != ReadStatus::kRead) {
    return Json::object();
  }
  std::string damage;  // a damaged file is as good as none: the dialogs start afresh
  std::optional<Json> value = parseBoundedJson(in, damage);
  return value && value->is_object() ? std::move(*value) : Json::object();
}

std::string keyOf(const std::wstring& rootKey, const std::wstring& dialogName) {
  // Root key App and dialog Open give the key App\Open, so equal dialog names under different
  // roots stay apart.
  return toUtf8(rootKey + L"\\" + dialogName);
}

}  // namespace

bool recallNavDialog(const std::wstring& rootKey, const std::wstring& dialogName, NavDialogMemory& memory) {
  const Json all = readMemory();
  const auto entry = all.find(keyOf(rootKey, dialogName));
  // An entry without a folder text counts as none, and memory is then left untouched.
  if (entry == all.end() || !entry->is_object() || !entry->value("folder", Json()).is_string()) {
    return false;
  }
  memory.folder = fromUtf8(entry->value("folder", std::string()));
  const auto filter = entry->find("filter");
  // A missing filter does not spoil the entry: the folder is used with index 0.
  memory.filterIndex = filter != entry->end() && filter->is_number_integer() ? filter->get<int>() : 0;
  return true;
}

void rememberNavDialog(const std::wstring& rootKey, const std::wstring& dialogName,
                       const NavDialogMemory& memory) {
  // Read first, so that the other dialogs' entries are written back along with the new one.
  Json all = readMemory();
  all[keyOf(rootKey, dialogName)] = {{"folder", toUtf8(memory.folder)}, {"filter", memory.filterIndex}};
  writeProfileFile(memoryFile(), all.dump(1) + "\n");
}

void forgetNavDialogs() {
  std::error_code error;
  std::filesystem::remove(memoryFile(), error);
}

}  // namespace Korb
