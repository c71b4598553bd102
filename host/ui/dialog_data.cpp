// Dialog data kept in the profile folder as one JSON object: dialog names, then keys.
#include "hostapi/ui/dialog_data.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "host/win/bounded_json.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace {

using Json = nlohmann::json;

std::filesystem::path dataFile() {
  return Korb::profileFolder() / "DialogData.json";
}

// A damaged or missing file keeps nothing.
Json readData() {
  std::string text;
  if (Korb::readProfileFile(dataFile(), text) != Korb::ReadStatus::kRead) return Json::object();
  std::string damage;
  std::optional<Json> value = Korb::parseBoundedJson(text, damage);
  // A top level that is no object, such as [1, 2], also counts as empty, so callers can look up
  // names without checking the type.
  return value && value->is_object() ? *value : Json::object();
}

// The value kept under the name and key; null when none is.
const Json* entryOf(const Json& all, const wchar_t* dialogName, const wchar_t* key) {
  // The result points into all, so it is good only while the caller keeps that object alive and
  // unchanged.
  if (dialogName == nullptr || key == nullptr) return nullptr;
  const auto dialog = all.find(Korb::toUtf8(dialogName));
  if (dialog == all.end() || !dialog->is_object()) return nullptr;
  const auto entry = dialog->find(Korb::toUtf8(key));
  return entry != dialog->end() ? &*entry : nullptr;
}

// Reads the whole file, changes one entry and writes everything back. The new value replaces an
// old one of any type: once a text is stored under a key, the integer getter answers false for it.
bool storeEntry(const wchar_t* dialogName, const wchar_t* key, Json value) {
  if (dialogName == nullptr || key == nullptr || *dialogName == 0 || *key == 0) return false;
  Json all = readData();
  // Looking up an absent name adds a null member; that, or another value that is no object,
  // becomes an empty object before the key is set.
  Json& dialog = all[Korb::toUtf8(dialogName)];
  if (!dialog.is_object()) dialog = Json::object();
  dialog[Korb::toUtf8(key)] = std::move(value);
  std::error_code error;
  // The error is not looked at; the caller gets the result of the write alone.
  std::filesystem::create_directories(Korb::profileFolder(), error);
  return Korb::writeProfileFile(dataFile(), all.dump(1) + "\n");
}

}  // namespace

// Leaves value as it was when the answer is false.
bool nyuiGetDialogData(const wchar_t* dialogName, const wchar_t* key, int& value) {
  const Json all = readData();
  const Json* entry = entryOf(all, dialogName, key);
  if (entry == nullptr || !entry->is_number_integer()) return false;
  const auto number = entry->get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(number);
  return true;
}

bool nyuiSetDialogData(const wchar_t* dialogName, const wchar_t* key, int value) {
  return storeEntry(dialogName, key, value);
}

bool nyuiGetDialogData(const wchar_t* dialogName, const wchar_t* key, std::wstring& text) {
  const Json all = readData();
  const Json* entry = entryOf(all, dialogName, key);
  if (entry == nullptr || !entry->is_string()) return false;
  text = Korb::fromUtf8(entry->get<std::string>());
  return true;
}

bool nyuiSetDialogData(const wchar_t* dialogName, const wchar_t* key, const wchar_t* text) {
  // Null is refused, but an empty text is stored as an entry of its own.
  if (text == nullptr) return false;
  return storeEntry(dialogName, key, Korb::toUtf8(text));
}
