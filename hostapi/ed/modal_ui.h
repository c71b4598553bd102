#pragma once
// Whether the host may show modal windows (dialogs and task dialogs) to its user. A host run
// without anyone at its screen says no, and commands then ask nothing and change nothing on their
// own. The stand-in says yes: korb and the tests answer every window through the UI driver.
#include "hostapi/korb_api.h"

KORB_API bool nyedHostAllowsModalUi();

// Told with true when the host begins to show a modal dialog and with false when the last one ends.
using NyedModalStateCallback = void (*)(bool modal);
// A callback added twice is told once.
KORB_API void nyedAddModalStateCallback(NyedModalStateCallback callback);
KORB_API void nyedRemoveModalStateCallback(NyedModalStateCallback callback);
// Whether a modal dialog is shown.
KORB_API bool nyedIsModalDialogShown();

namespace Korb {
// The host's dialogs say when they begin and end a modal run.
KORB_API void noteModalDialog(bool begins);
}  // namespace Korb
