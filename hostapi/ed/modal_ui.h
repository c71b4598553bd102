#pragma once
// Whether the host may show modal windows (dialogs and task dialogs) to its user. A host run
// without anyone at its screen says no, and commands then ask nothing and change nothing on their
// own. The stand-in says yes: korb and the tests answer every window through the UI driver.
#include "hostapi/korb_api.h"

KORB_API bool nyedHostAllowsModalUi();
