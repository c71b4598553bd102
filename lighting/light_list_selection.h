#pragma once
// The light list's rows marked as the drawing's selection shows them: the rows of the lights in the
// host's implied selection selected, every other row not.
class CLightListCtrl;

void ShowPickedLightsInList(CLightListCtrl& list);
