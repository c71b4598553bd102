#include "host/ui/hideable_dialogs.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

std::filesystem::path answersFile() {
  return profileFolder() / "HideableTaskDialogs.json";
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
  std::ifstream in(file);
  if (!in) {
    return;
  }
  try {
    const nlohmann::json value = nlohmann::json::parse(in);
    for (const auto& [id, answer] : value.items()) {
      if (answer.is_number_integer()) {
        answers_[fromUtf8(id)] = answer.get<int>();
      }
    }
  } catch (const nlohmann::json::exception&) {
    answers_.clear();  // a damaged file remembers nothing: the dialogs are shown again
  }
}

void HideableDialogs::save() const {
  nlohmann::json value = nlohmann::json::object();
  for (const auto& [id, answer] : answers_) {
    value[toUtf8(id)] = answer;
  }
  std::error_code error;
  std::filesystem::create_directories(loadedFrom_.parent_path(), error);
  std::ofstream(loadedFrom_, std::ios::trunc) << value.dump(1) << "\n";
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

void HideableDialogs::remember(const std::wstring& id, int result) {
  load();
  answers_[id] = result;
  save();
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
