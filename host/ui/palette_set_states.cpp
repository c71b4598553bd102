// The shown states of the module's palette sets, kept in the profile's "PaletteSetStates.json"; the
// sun properties and light list states are also the host's read-only system variables.
#include "hostapi/ui/palette_set_states.h"

#include <nlohmann/json.hpp>

#include "host/ui/palette_set_state_store.h"
#include "host/win/bounded_json.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/ed/system_variables.h"

namespace Korb {

namespace {

using Json = nlohmann::json;

// Reports from the module enter through the four global functions at the end, which hand their key
// to report; it rewrites the JSON file and then sets the matching system variable. Queries go
// through paletteSetState, which reads the file afresh, so no state is cached in memory. The
// kStates table ties a key to its variable and drives both report and the restore at the host's
// start.
struct StateName {
  const char* key;
  const wchar_t* variable;  // null when the host has no system variable for it
};

constexpr StateName kStates[] = {{"MaterialBrowserSetState", nullptr},
                                 {"MaterialEditorSetState", nullptr},
                                 {"SunPropertiesSetState", L"SUNPROPERTIESSTATE"},
                                 {"LightListSetState", L"LIGHTLISTSTATE"}};

std::filesystem::path stateFile() {
  return profileFolder() / "PaletteSetStates.json";
}

// A file that can't be read or parsed, or that holds something other than an object, gives an
// empty object, so callers can look up or insert keys without a check.
Json readStates() {
  std::string text;
  if (readProfileFile(stateFile(), text) != ReadStatus::kRead) {
    return Json::object();
  }
  std::string error;
  std::optional<Json> value = parseBoundedJson(text, error);
  return value && value->is_object() ? *value : Json::object();
}

void showVariable(const wchar_t* variable, bool shown) {
  if (variable == nullptr) {
    return;
  }
  if (NyRxVariable* v = NyRxVariablesDictionary::get()->getVariable(variable)) {
    v->restoreValue(static_cast<short>(shown ? 1 : 0));
  }
}

void report(const char* key, bool shown) {
  // The whole object is read and written back, so the entries of the other sets survive a change
  // to this one.
  Json states = readStates();
  states[key] = shown ? 1 : 0;
  writeProfileFile(stateFile(), states.dump(1) + "\n");
  for (const StateName& state : kStates) {
    if (std::string(state.key) == key) {
      showVariable(state.variable, shown);
    }
  }
}

}  // namespace

bool paletteSetState(const std::string& key) {
  const Json states = readStates();
  const auto it = states.find(key);
  // A non-zero integer counts as shown: 1 gives true, while a missing key, 0, true or 1.0 gives
  // false.
  return it != states.end() && it->is_number_integer() && it->get<int>() != 0;
}

void restorePaletteSetStates() {
  for (const StateName& state : kStates) {
    showVariable(state.variable, paletteSetState(state.key));
  }
}

}  // namespace Korb

void MaterialBrowserSetState(bool shown) {
  Korb::report("MaterialBrowserSetState", shown);
}

void MaterialEditorSetState(bool shown) {
  Korb::report("MaterialEditorSetState", shown);
}

void SunPropertiesSetState(bool shown) {
  Korb::report("SunPropertiesSetState", shown);
}

void LightListSetState(bool shown) {
  Korb::report("LightListSetState", shown);
}
