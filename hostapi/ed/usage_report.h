#pragma once
// The host's usage-report utility: it hears the settings of every render before it starts and one
// line on how it ended, and the settings a user changes (a system variable by name and value). The stand-in
// keeps what it hears for tests (host/ed/usage_report_record.h).
#include "hostapi/korb_api.h"

class NyDbGlarionRenderSettings;
class NyDbRenderGlobal;

class KORB_API nyuvmUtil {
 public:
  // The output settings and the preset of a render about to start; the utility copies what it keeps.
  static void logRenderSettings(const NyDbRenderGlobal* renderGlobal,
                                const NyDbGlarionRenderSettings* settings);
  // How a render ended, as one line of text.
  static void logRenderResult(const wchar_t* line);
  static void logSetting(const wchar_t* name, int value);
};
