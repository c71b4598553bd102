#include "host/ui/hideable_dialogs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "host/win/bounded_json.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

std::filesystem::path answersFile() {
  return profileFolder() / "HideableTaskDialogs.json";
}

// A number that an answer can be; anything else is no answer at all (never one cut to an int).
bool isAnswer(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (!value.is_number_integer()) {
    return false;
  }
  const std::int64_t answer = value.get<std::int64_t>();
  return answer >= std::numeric_limits<int>::min() && answer <= std::numeric_limits<int>::max();
}

}  // namespace

HideableDialogs& HideableDialogs::instance() {
  static HideableDialogs dialogs;
  return dialogs;
}

// The profile folder may change between calls (korb and the tests set it): the answers are those of
// the folder in use.
void HideableDialogs::load() {
  const std::filesystem::path file = answersFile();
  if (file == loadedFrom_) {
    return;
  }
  loadedFrom_ = file;
  answers_.clear();
  std::string in;
  if (readProfileFile(file, in) != ReadStatus::kRead) {
    return;
  }
  std::string damage;  // a damaged file remembers nothing: the dialogs are shown again
  const std::optional<nlohmann::json> value = parseBoundedJson(in, damage);
  if (!value) {
    return;
  }
  for (const auto& [id, answer] : value->items()) {
    if (isAnswer(answer)) {
      answers_[fromUtf8(id)] = answer.get<int>();
    }
  }
}

bool HideableDialogs::save() const {
  nlohmann::json value = nlohmann::json::object();
  for (const auto& [id, answer] : answers_) {
    value[toUtf8(id)] = answer;
  }
  return writeProfileFile(loadedFrom_, value.dump(1) + "\n");
}

bool HideableDialogs::contains(const std::wstring& id) {
  load();
  return answers_.count(id) != 0;
}

int HideableDialogs::result(const std::wstring& id) {
  load();
  const auto found = answers_.find(id);
  return found != answers_.end() ? found->second : 0;
}

bool HideableDialogs::remember(const std::wstring& id, int result) {
  load();
  answers_[id] = result;
  if (save()) {
    return true;
  }
  answers_.erase(id);  // as the user is told: the dialog is shown again
  return false;
}

bool HideableDialogs::forget(const std::wstring& id) {
  load();
  if (answers_.erase(id) == 0) {
    return false;
  }
  save();
  return true;
}

void HideableDialogs::clear() {
  answers_.clear();
  loadedFrom_.clear();
  std::error_code error;
  std::filesystem::remove(answersFile(), error);
}

}  // namespace Korb
