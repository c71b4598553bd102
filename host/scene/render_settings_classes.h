#pragma once
// The render settings classes enter the class dictionary when the enabler loads, so that drawings
// read after it make presets and output settings from their records.

namespace Korb::Scene {

void registerRenderSettingsClasses();

}  // namespace Korb::Scene
