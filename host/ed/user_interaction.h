#pragma once
// The stand-in's settings of how the user meets the host, for tests and korb: the command version,
// modal windows allowed, a pending Escape, the render state and the wait cursor.
#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void setCommandVersion(int version);
KORB_API void setModalUiAllowed(bool allowed);
// Escape pressed (from any thread): its key message waits in the host's queue and the next
// nyedUsrBrk answers 1.
KORB_API void pressUserBreak();
KORB_API int guiRenderState();
KORB_API bool waitCursorShown();
// Back to the start: version 1, dialogs and modal windows allowed, no Escape pending, no render
// state, no wait cursor.
KORB_API void resetUserInteraction();

}  // namespace Korb
