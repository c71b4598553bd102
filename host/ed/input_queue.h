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
// it; "@pointer ..." moves korb's pointer over the gizmo shown (gizmo_pointer.h) likewise. Comments
// (from ';') and comment-only lines are dropped everywhere.
//
// With a line source (korb's standard input) the queue is live: a line is read from the source only
// when the queued ones are used up and a prompt, a window or the command loop needs the next one.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API InputQueue {
 public:
  static InputQueue& instance();
  // Reads the next line into its argument; false at the end of its input. The text is what the
  // reader shows first (a prompt), empty when the prompt is on the screen already.
  using LineSource = std::function<bool(const std::wstring& prompt, std::wstring& line)>;

  void push(const std::wstring& line) { lines_.push_back(line); }
  // The next typed line (possibly empty: Enter); false when none is left. Window answers on the way
  // are skipped and key presses pressed, as described above; after a notice of such a line the
  // prompt is printed again, on a line of its own.
  bool next(std::wstring& line, const std::wstring& prompt = {});
  // Takes the next line when it is "@<kind> ..." and gives what follows the kind; false (and nothing
  // taken) when the next line is anything else.
  bool takeWindowAnswer(const std::wstring& kind, std::wstring& rest);
  bool empty() const { return lines_.empty(); }
  void clear() { lines_.clear(); }
  // Lines "@<kind> ..." that act on a window beside the command line (a palette), taken where a
  // prompt or the command loop reaches them, like key presses. The action answers false with the
  // reason when the user could not do it; the line is then skipped with a notice.
  using ActionLine = std::function<bool(const std::wstring& rest, std::wstring& why)>;
  void setActionLine(const std::wstring& kind, ActionLine action);
  // Runs the next line when it is "@<kind> ..." of a registered action (an open window's own
  // palette or inspector, say); false (and nothing taken) when the next line is anything else.
  bool takeActionLine(const std::wstring& kind);

  // Null: the queue holds all there is.
  void setLineSource(LineSource source) { source_ = std::move(source); }
  bool live() const { return static_cast<bool>(source_); }

 private:
  // Drops comment-only lines at the front, reading from the source when none is queued (showing
  // `prompt` first); false when nothing is left.
  bool frontLine(std::wstring& text, const std::wstring& prompt = {});
  void notice(const std::wstring& text, const std::wstring& prompt);

  std::deque<std::wstring> lines_;
  LineSource source_;
  std::vector<std::pair<std::wstring, ActionLine>> actions_;
};

}  // namespace Korb
