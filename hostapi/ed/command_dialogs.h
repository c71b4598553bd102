#pragma once
// How the running command meets its user: whether it may use a dialog, and the version of the
// command that was asked for.
#include "hostapi/korb_api.h"

// Sets whether the next command may use a dialog instead of command-line prompts; answers the
// setting it replaces (nonzero: dialogs allowed). The host starts with dialogs allowed.
KORB_API int nyedInitDialog(int useDialog);
// The version of the running command (1 unless the host was asked for another, see the host's
// setCommandVersion); commands from version 2 on always use their dialogs.
KORB_API int nyedGetCommandVersion();
