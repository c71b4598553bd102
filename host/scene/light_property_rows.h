#pragma once
// The lights' rows of the host's properties palette (name, type, on or off, shadows, intensity,
// colour, spot angles, glyph display, position and target): NyDbLight's NyObjectPropertyRowsPE.
#include <vector>

#include "host/ui/object_property_rows.h"

namespace Korb::Scene {

class LightPropertyRowsPE : public NyObjectPropertyRowsPE {
 public:
  const std::vector<ObjectPropertyRow>& rows() const override;
};

// The photometric rows (lamp intensity, lamp colour, web file), after the others.
std::vector<ObjectPropertyRow> photometricLightRows();

// Given to NyDbLight's class when the enabler loads, taken off when it unloads.
void addLightPropertyRows();
void removeLightPropertyRows();

}  // namespace Korb::Scene
