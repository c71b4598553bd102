#pragma once
// What the user types, line by line: commands and answers to the prompt that is open. korb fills it
// from a script; tests fill it directly. A prompt that finds it empty is cancelled, so a batch never waits.
#include <deque>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API InputQueue {
 public:
  static InputQueue& instance();
  void push(const std::wstring& line) { lines_.push_back(line); }
  // The next line, skipping blank lines and comments (from ';'); false when none is left.
  bool next(std::wstring& line);
  bool empty() const { return lines_.empty(); }
  void clear() { lines_.clear(); }

 private:
  std::deque<std::wstring> lines_;
};

}  // namespace Korb
