/*
 * Builds the built-in render presets from one constant table. The row index ties everything
 * together: it selects the name, the values and the display position. Names come from the
 * companion module by reserved id, descriptions from the string resources. Each preset made is a
 * new object that the caller owns.
 */
#include "render/predefined_presets.h"

#include "core/resource_string.h"
#include "hostapi/crx/dovrane_crx.h"
#include "render/render_preset_strings.h"

namespace {

// Level presets keep a new object's time and time presets its level: the field the target does
// not use is never read.
constexpr int kUnused = 1;
constexpr int kFilterType = 2;
constexpr float kFilterSize = 3.0f;

}  // namespace

const std::array<PredefinedPresetDefinition, kPredefinedPresetCount>& predefinedPresetDefinitions() {
  using R = NyDbGlarionRenderSettings;
  // Columns follow the field order of PredefinedPresetDefinition: the lunch row renders by time,
  // leaves the level unused, takes 60 as time and 2 as lighting model. Row 1 must stay the medium
  // preset, because kDefaultPresetIndex points at it.
  static constexpr std::array<PredefinedPresetDefinition, kPredefinedPresetCount> kTable{{
      {DovraneCRX::kPresetLow, kStrPresetLowDescription, R::kRenderByLevel, 1, kUnused, 0},
      {DovraneCRX::kPresetMedium, kStrPresetMediumDescription, R::kRenderByLevel, 5, kUnused, 1},
      {DovraneCRX::kPresetHigh, kStrPresetHighDescription, R::kRenderByLevel, 10, kUnused, 2},
      {DovraneCRX::kPresetCoffeeBreak, kStrPresetCoffeeBreakDescription, R::kRenderByTime, kUnused, 10, 1},
      {DovraneCRX::kPresetLunch, kStrPresetLunchDescription, R::kRenderByTime, kUnused, 60, 2},
      {DovraneCRX::kPresetOvernight, kStrPresetOvernightDescription, R::kRenderByTime, kUnused, 720, 2},
  }};
  return kTable;
}

std::wstring predefinedPresetName(std::size_t index) {
  return DovraneCRX::getReservedString(predefinedPresetDefinitions().at(index).reservedNameId, true);
}

std::unique_ptr<NyDbGlarionRenderSettings> makePredefinedPreset(std::size_t index) {
  // at() throws std::out_of_range for an index of 6 or more, before any object is made.
  const PredefinedPresetDefinition& definition = predefinedPresetDefinitions().at(index);
  auto preset = std::make_unique<NyDbGlarionRenderSettings>();
  preset->setName(predefinedPresetName(index).c_str());
  preset->setDescription(resourceString(definition.descriptionId).c_str());
  preset->setIsPredefined(true);
  // The display position is the row number, so reordering the table also reorders what the user
  // sees.
  preset->setDisplayIndex(static_cast<int>(index));
  preset->setLightingModel(definition.lightingModel);
  preset->setRenderLevel(definition.renderLevel);
  preset->setRenderTime(definition.renderTime);
  preset->setRenderTarget(definition.renderTarget);
  preset->setFilterType(kFilterType);
  preset->setFilterSize(kFilterSize, kFilterSize);
  return preset;
}
