#pragma once
// What the usage-report utility heard, for tests.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/object.h"
#include "hostapi/korb_api.h"

namespace Korb {

struct UsageReportRecord {
  // Copies of the last render global and render settings handed over, and how many pairs came.
  std::unique_ptr<NyDbObject> lastRenderGlobal;
  std::unique_ptr<NyDbObject> lastRenderSettings;
  int settingsReports = 0;
  // Every result line, in order.
  std::vector<std::wstring> resultLines;
  // Every setting heard, as "NAME=value", in order.
  std::vector<std::wstring> settings;
};

KORB_API const UsageReportRecord& usageReportRecord();
KORB_API void clearUsageReportRecord();

}  // namespace Korb
