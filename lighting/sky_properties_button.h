#pragma once
// The sky category's command button: the background dialog on its sun & sky page for the active sun.

// 1 when the dialog ran, 0 when nothing was done (no active sun, no working database).
int OnSkyPropertiesCommandButton();
