#pragma once
// The sky category's command button: the background dialog on its sun & sky page for the active sun.
#include "hostapi/db/object_id.h"
#include "hostapi/win/types.h"

// 1 when the dialog ran, 0 when nothing was done (no active sun, no working database).
int OnSkyPropertiesCommandButton();

// How the button runs the background dialog for the sun: IDOK when confirmed. The background dialog
// is not part of the module yet; until it is, the dialog runner answers IDCANCEL.
using SkyBackgroundDialogRunner = INT_PTR (*)(const NyDbObjectId& sunId);
// Answers the runner it replaces; null puts back the one that answers IDCANCEL.
SkyBackgroundDialogRunner setSkyBackgroundDialogRunner(SkyBackgroundDialogRunner runner);
