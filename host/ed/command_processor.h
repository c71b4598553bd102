#pragma once
// Runs what is typed at the command line: commands by name, with the host's checks around them.
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API CommandProcessor {
 public:
  static CommandProcessor& instance();
  // Runs one command line as typed ("_RENDER", ".RENDERWIN", "COMMANDS"); false when no such command
  // runs. Text the command sent for execution runs after it.
  bool runCommand(const std::wstring& typed);
  // Takes lines from the input queue and runs them as commands until the queue is empty or a command
  // asked the host to quit.
  void runQueuedInput();
  bool quitRequested() const { return quit_; }
  // A person types at the command line (not a script): CMDACTIVE then carries no script bit.
  void setInteractive(bool interactive) { interactive_ = interactive; }
  void requestQuit() { quit_ = true; }
  // The running command ends as cancelled: the editor's reactors hear commandCancelled.
  void cancelRunningCommand() { cancelled_ = true; }
  void resetQuit() { quit_ = false; }

 private:
  bool runOne(const std::wstring& typed);
  // The next line typed at "Command:"; `shown` when it was read as typed after the prompt, so that
  // the command line shows it already. False at the end of input.
  bool nextCommandLine(std::wstring& line, bool& shown);
  void runPendingStrings();

  short scriptBit() const { return scriptRunning_ ? 4 : 0; }

  bool quit_ = false;
  bool cancelled_ = false;
  bool scriptRunning_ = false;
  bool interactive_ = false;
  int depth_ = 0;
};

}  // namespace Korb
