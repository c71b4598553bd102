#pragma once
// What the user types, line by line: commands and answers to the prompt that is open. korb fills it
// from a script; tests fill it directly. A prompt that finds it empty is cancelled, so a batch never waits.
//
// Lines that begin with '@' are not typed at the command line. "@msgbox", "@taskdialog", "@dialog"
// and "@file" answer a window of that kind: a window that opens takes the line only when it is the
// next line of the queue (a dialog takes its "@dialog" lines one by one while it is open), and a
// window that finds anything else there takes its default answer. The other way round, a prompt or
// the command loop never takes such a line as typed input: when one is next, the window it was
// written for did not open, and the line is skipped with a notice. "@key F1" (F1 to F12) presses the
// key where the focus is, through the host's message loop, when a prompt or the command loop reaches
// it. Comments (from ';') and comment-only lines are dropped everywhere.
#include <deque>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API InputQueue {
 public:
  static InputQueue& instance();
  void push(const std::wstring& line) { lines_.push_back(line); }
  // The next typed line (possibly empty: Enter); false when none is left. Window answers on the way
  // are skipped and key presses pressed, as described above.
  bool next(std::wstring& line);
  // Takes the next line when it is "@<kind> ..." and gives what follows the kind; false (and nothing
  // taken) when the next line is anything else.
  bool takeWindowAnswer(const std::wstring& kind, std::wstring& rest);
  bool empty() const { return lines_.empty(); }
  void clear() { lines_.clear(); }

 private:
  // Drops comment-only lines at the front; false when nothing is left.
  bool frontLine(std::wstring& text);

  std::deque<std::wstring> lines_;
};

}  // namespace Korb
