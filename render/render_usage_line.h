#pragma once
// The line the host's usage-report utility hears when a render ends.
#include <string>

#include "hostapi/gs/render_progress_monitor.h"

// "Geometry:%d,Light:%d,Material:%d,Time:%f," from the statistics (the low 32 bits of each count).
std::wstring renderUsageLine(const NyGsRenderStatistics& statistics);
// The word that closes the line for how the render ended: "Finished" (2), "Abort" (3), "Cancel"
// (7); none for any other status.
const wchar_t* renderUsageOutcome(int status);
