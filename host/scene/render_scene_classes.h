#pragma once
// The scene classes the renderer reads: lights, the sun and the solid and gradient backgrounds.

namespace Korb::Scene {

// Enters the classes in the host's class dictionary (once; later calls do nothing), so drawings read
// after it make them from their records.
void registerRenderSceneClasses();

}  // namespace Korb::Scene
