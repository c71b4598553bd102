#include "host/ed/progress_display.h"

#include <cmath>

#include "hostapi/win/text.h"

namespace Korb {

ProgressDisplay& ProgressDisplay::instance() {
  static ProgressDisplay display;
  return display;
}

void ProgressDisplay::setSink(std::function<void(const std::wstring&)> sink, bool updating) {
  const std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
  updating_ = updating;
  nextTenth_ = 1;
}

void ProgressDisplay::show(const std::wstring& task, double percent, const std::wstring& detail) {
  const std::lock_guard lock(mutex_);
  if (!sink_ || !std::isfinite(percent)) {
    return;
  }
  const int tenth = static_cast<int>(std::floor(percent / 10.0));
  if (!updating_) {
    if (tenth < nextTenth_) {
      return;
    }
    nextTenth_ = tenth + 1;
  }
  std::wstring line = formatText(L"%s: %d%%", task.c_str(), static_cast<int>(std::floor(percent)));
  if (!detail.empty()) {
    line += L" (" + detail + L")";
  }
  sink_(line);
}

void ProgressDisplay::end() {
  const std::lock_guard lock(mutex_);
  nextTenth_ = 1;
}

}  // namespace Korb
