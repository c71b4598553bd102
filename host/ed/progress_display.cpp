/*
 * Thins out progress reports and passes the rest to the sink as lines, with one mutex guarding the
 * state for callers on several threads.
 */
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
  lastShown_ = -1;
}

void ProgressDisplay::show(const std::wstring& task, double percent, const std::wstring& detail) {
  const std::lock_guard lock(mutex_);
  // NaN and infinity are dropped because converting them to int is undefined.
  if (!sink_ || !std::isfinite(percent)) {
    return;
  }
  const int whole = static_cast<int>(std::floor(percent));
  if (updating_) {
    // A terminal line changes with the whole percent, not with every tile of a large render.
    if (whole == lastShown_) {
      return;
    }
    lastShown_ = whole;
  } else {
    // With nextTenth_ at 1, 45% is tenth 4 and gets a line; nextTenth_ becomes 5, so 49% is silent
    // and 50% is shown.
    const int tenth = whole / 10;
    if (tenth < nextTenth_) {
      return;
    }
    nextTenth_ = tenth + 1;
  }
  std::wstring line = formatText(L"%s: %d%%", task.c_str(), whole);
  if (!detail.empty()) {
    line += L" (" + detail + L")";
  }
  // Called with the lock held, so the sink must not call back into this object.
  sink_(line);
}

void ProgressDisplay::end() {
  const std::lock_guard lock(mutex_);
  // After 100% nextTenth_ is 11, which would silence the next task.
  nextTenth_ = 1;
  lastShown_ = -1;
}

}  // namespace Korb
