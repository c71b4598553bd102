/*
 * Gathers what is reported about rendering into one record for the whole process. Render objects
 * are stored as copies and replaced by each new report, while result lines and settings pile up in
 * order. The reference from usageReportRecord shows later reports too, until
 * clearUsageReportRecord empties the record.
 */
#include "hostapi/ed/usage_report.h"

#include "host/ed/usage_report_record.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"

namespace {

Korb::UsageReportRecord& record() {
  static Korb::UsageReportRecord instance;
  return instance;
}

// A copy of an object of any database class, made through its class and its own copy operation.
std::unique_ptr<NyDbObject> copyOf(const NyDbObject* object) {
  if (object == nullptr) {
    return nullptr;
  }
  // The new object has the runtime class of the source, not the static type of the pointer. When
  // copyFrom fails it is dropped, so the record holds null and not a half-filled copy.
  std::unique_ptr<NyDbObject> copy(NyDbObject::cast(object->isA()->create()));
  if (copy != nullptr && copy->copyFrom(object) != Korb::eOk) {
    copy.reset();
  }
  return copy;
}

}  // namespace

void nyuvmUtil::logRenderSettings(const NyDbRenderGlobal* renderGlobal,
                                  const NyDbGlarionRenderSettings* settings) {
  Korb::UsageReportRecord& state = record();
  state.lastRenderGlobal = copyOf(renderGlobal);
  state.lastRenderSettings = copyOf(settings);
  // Calls are counted even when an object was null or could not be copied.
  ++state.settingsReports;
}

void nyuvmUtil::logRenderResult(const wchar_t* line) {
  // A null line still takes its place in the order, as empty text.
  record().resultLines.emplace_back(line != nullptr ? line : L"");
}

void nyuvmUtil::logSetting(const wchar_t* name, int value) {
  record().settings.push_back(std::wstring(name != nullptr ? name : L"") + L"=" + std::to_wstring(value));
}

namespace Korb {

const UsageReportRecord& usageReportRecord() {
  return record();
}

void clearUsageReportRecord() {
  UsageReportRecord& state = record();
  state.lastRenderGlobal.reset();
  state.lastRenderSettings.reset();
  state.settingsReports = 0;
  state.resultLines.clear();
  state.settings.clear();
}

}  // namespace Korb
