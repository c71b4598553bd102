/*
 * Keeps one JSON object in the profile folder, with an entry per dialog name that holds left and
 * top and, when the size was kept too, width and height. A recall reads the file afresh; a
 * remember reads it, replaces one entry and writes all of it back, so nothing is held in memory
 * between calls. Numbers from the file pass isCoordinate before they become a LONG.
 */
#include "host/ui/dialog_placement.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "host/win/bounded_json.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Json = nlohmann::json;

std::filesystem::path placementFile() {
  return profileFolder() / "DialogPlacements.json";
}

// A damaged, refused or missing file is as good as none: the dialogs open where they are made.
Json readPlacements() {
  std::string text;
  if (readProfileFile(placementFile(), text) != ReadStatus::kRead) {
    return Json::object();
  }
  std::string damage;
  std::optional<Json> value = parseBoundedJson(text, damage);
  return value && value->is_object() ? *value : Json::object();
}

bool isCoordinate(const Json& value) {
  // The parser keeps a non-negative number as unsigned, so this case comes first: read as signed,
  // a huge one could turn negative and pass. 3000000000 is refused here, being above 2147483647.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= std::numeric_limits<LONG>::max();
  }
  return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<LONG>::min() &&
         value.get<std::int64_t>() <= std::numeric_limits<LONG>::max();
}

void writePlacements(const Json& all) {
  std::error_code error;
  std::filesystem::create_directories(profileFolder(), error);
  writeProfileFile(placementFile(), all.dump(1) + "\n");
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
  if (left == entry->end() || top == entry->end() || !isCoordinate(*left) || !isCoordinate(*top)) {
    return std::nullopt;
  }
  return POINT{left->get<LONG>(), top->get<LONG>()};
}

void rememberDialogPosition(const std::wstring& dialogName, POINT topLeft) {
  Json all = readPlacements();
  // Replaces the whole entry, so a width and height kept earlier for this dialog are dropped and
  // recallDialogSize then finds none.
  all[toUtf8(dialogName)] = {{"left", topLeft.x}, {"top", topLeft.y}};
  writePlacements(all);
}

std::optional<SIZE> recallDialogSize(const std::wstring& dialogName) {
  const Json all = readPlacements();
  const auto entry = all.find(toUtf8(dialogName));
  if (entry == all.end() || !entry->is_object()) {
    return std::nullopt;
  }
  const auto width = entry->find("width");
  const auto height = entry->find("height");
  // A size must also be positive, while a position may be negative, as on a monitor left of the
  // primary one.
  if (width == entry->end() || height == entry->end() || !isCoordinate(*width) || !isCoordinate(*height) ||
      width->get<LONG>() <= 0 || height->get<LONG>() <= 0) {
    return std::nullopt;
  }
  return SIZE{width->get<LONG>(), height->get<LONG>()};
}

void rememberDialogPlacement(const std::wstring& dialogName, const RECT& window) {
  Json all = readPlacements();
  // A window from 100, 50 to 500, 350 is kept as left 100, top 50, width 400, height 300.
  all[toUtf8(dialogName)] = {{"left", window.left},
                             {"top", window.top},
                             {"width", window.right - window.left},
                             {"height", window.bottom - window.top}};
  writePlacements(all);
}

// Sizes go too, as they are in the same file; a missing file is no error.
void forgetDialogPositions() {
  std::error_code error;
  std::filesystem::remove(placementFile(), error);
}

}  // namespace Korb
