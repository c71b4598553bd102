#pragma once
// The drawing view follows the active sun as the host shows it: REGEN, the first view command,
// registers the view with the module's sun monitor (its export addReactor), so that a change of the
// sun redraws the view. Nothing is registered while no module offers the monitor.
namespace Korb {

// Registers the view once; true when it follows the sun.
bool followActiveSun();

}  // namespace Korb
