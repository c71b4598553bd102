/*
 * Turns a render's statistics and end status into the texts of a usage report. The counts are cast
 * to 32 bits to match %d, and an unknown status gives an empty text, not null.
 */
#include "render/render_usage_line.h"

#include <cstdint>

#include "hostapi/win/text.h"

std::wstring renderUsageLine(const NyGsRenderStatistics& statistics) {
  return Korb::formatText(
      L"Geometry:%d,Light:%d,Material:%d,Time:%f,", static_cast<std::int32_t>(statistics.geometryCount),
      static_cast<std::int32_t>(statistics.lightCount), static_cast<std::int32_t>(statistics.materialCount),
      static_cast<double>(statistics.renderSeconds));
}

const wchar_t* renderUsageOutcome(int status) {
  switch (status) {
    case kRenderFinished:
      return L"Finished";
    case kRenderStopped:
      return L"Abort";
    case kRenderUnavailable:
      return L"Cancel";
    default:
      return L"";
  }
}
