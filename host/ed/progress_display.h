#pragma once
// The host's progress line for work that takes a while (a render, a recording), as its status bar
// shows it. korb prints it: on a terminal as one line that updates, in a log as a line at each
// tenth of the work.
#include <functional>
#include <mutex>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API ProgressDisplay {
 public:
  static ProgressDisplay& instance();

  // Where the lines go; `updating`: each one replaces the one before (a terminal). None by default.
  void setSink(std::function<void(const std::wstring&)> sink, bool updating);
  // From any thread. "Rendering: 45% (120 of 266 tiles)" for ("Rendering", 45, "120 of 266 tiles").
  void show(const std::wstring& task, double percent, const std::wstring& detail);
  // The work has ended; the next show starts a new line of progress.
  void end();

 private:
  std::mutex mutex_;
  std::function<void(const std::wstring&)> sink_;
  bool updating_ = false;
  int nextTenth_ = 1;   // in a log, the next tenth of the work that gets a line
  int lastShown_ = -1;  // on a terminal, the whole percent shown last
};

}  // namespace Korb
