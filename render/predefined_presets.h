#pragma once
// The six render presets every drawing carries, in the order the user sees them.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "hostapi/scene/glarion_render_settings.h"

struct PredefinedPresetDefinition {
  int reservedNameId;  // the companion module's reserved name
  unsigned descriptionId;
  int renderTarget;
  int renderLevel;
  int renderTime;
  int lightingModel;
};

inline constexpr std::size_t kPredefinedPresetCount = 6;
// "Medium" is the preset a new drawing starts with.
inline constexpr std::size_t kDefaultPresetIndex = 1;

const std::array<PredefinedPresetDefinition, kPredefinedPresetCount>& predefinedPresetDefinitions();

// The reserved name of the preset at the index of the table.
std::wstring predefinedPresetName(std::size_t index);

// A new in-memory preset with the table's values for the index.
std::unique_ptr<NyDbGlarionRenderSettings> makePredefinedPreset(std::size_t index);
