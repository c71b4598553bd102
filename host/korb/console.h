#pragma once
// korb's standard output: the command line as it is printed, and the progress of long work, from
// any thread. On a terminal the progress is one line that updates until other text comes.
#include <cstdio>
#include <mutex>
#include <string>

namespace Korb {

class Console {
 public:
  explicit Console(bool terminal) : terminal_(terminal) {}
  bool terminal() const { return terminal_; }
  void write(const std::string& text);
  void progress(const std::string& line);
  // The person ended a typed line: the line korb left open is closed.
  void typedLineEnded();

 private:
  void clearProgress();

  const bool terminal_;
  std::mutex mutex_;
  bool progressShown_ = false;
  bool lineOpen_ = false;
};

}  // namespace Korb
