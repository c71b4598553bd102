#pragma once
// The host's command line as a user sees it: everything printed, prompts and the answers typed.
#include <functional>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API CommandLine {
 public:
  static CommandLine& instance();

  void print(const std::wstring& text);
  // What the user typed: in the transcript, and echoed unless the terminal showed it already.
  void printTyped(const std::wstring& text);
  // Ends the line that printed text left open, so that a prompt starts a line of its own.
  void beginLine();
  // The whole transcript since the last clear.
  std::wstring transcript() const;
  void clear();
  // Where printed text also goes as it is printed (korb writes it to standard output).
  void setEcho(std::function<void(const std::wstring&)> echo);
  // The typed lines are on the screen already (a terminal echoes them as they are typed).
  void setTypedEchoed(bool echoed) { typedEchoed_ = echoed; }
  bool typedEchoed() const { return typedEchoed_; }
  // The terminal showed a typed line and its Enter: the screen is at the start of a line.
  void typedLineEnded() { atLineStart_ = atLineStart_ || typedEchoed_; }

 private:
  std::wstring transcript_;
  std::function<void(const std::wstring&)> echo_;
  bool typedEchoed_ = false;
  bool atLineStart_ = true;
};

}  // namespace Korb
