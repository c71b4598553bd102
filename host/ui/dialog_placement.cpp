#include "host/ui/dialog_placement.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Json = nlohmann::json;

std::filesystem::path placementFile() {
  return profileFolder() / "DialogPlacements.json";
}

Json readPlacements() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(placementFile(), error)) {
    return Json::object();
  }
  std::ifstream in(placementFile());
  try {
    Json value = Json::parse(in);
    return value.is_object() ? value : Json::object();
  } catch (const Json::exception&) {
    return Json::object();  // a damaged file is as good as none: the dialogs open where they are made
  }
}

}  // namespace

std::optional<POINT> recallDialogPosition(const std::wstring& dialogName) {
  const Json all = readPlacements();
  const auto entry = all.find(toUtf8(dialogName));
  if (entry == all.end() || !entry->is_object()) {
    return std::nullopt;
  }
  const auto left = entry->find("left");
  const auto top = entry->find("top");
  if (left == entry->end() || top == entry->end() || !left->is_number_integer() ||
      !top->is_number_integer()) {
    return std::nullopt;
  }
  return POINT{left->get<LONG>(), top->get<LONG>()};
}

void rememberDialogPosition(const std::wstring& dialogName, POINT topLeft) {
  Json all = readPlacements();
  all[toUtf8(dialogName)] = {{"left", topLeft.x}, {"top", topLeft.y}};
  std::error_code error;
  std::filesystem::create_directories(profileFolder(), error);
  std::ofstream(placementFile(), std::ios::trunc) << all.dump(1) << "\n";
}

void forgetDialogPositions() {
  std::error_code error;
  std::filesystem::remove(placementFile(), error);
}

}  // namespace Korb
