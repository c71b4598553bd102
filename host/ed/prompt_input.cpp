#include "host/ed/prompt_input.h"

#include "host/ed/command_line.h"
#include "host/ed/input_queue.h"
#include "host/mfc/message_queue.h"

namespace Korb {

bool readAnswer(const std::wstring& prompt, std::wstring& answer) {
  CommandLine& commandLine = CommandLine::instance();
  // Every prompt starts a line of its own, after whatever was printed before it.
  commandLine.beginLine();
  commandLine.print(prompt);
  // While a prompt waits, the host's message loop runs.
  MessageQueue::instance().pump();
  if (!InputQueue::instance().next(answer, prompt)) {
    commandLine.beginLine();
    commandLine.print(L"*Cancel*\n");
    return false;
  }
  commandLine.printTyped(answer + L"\n");
  return true;
}

}  // namespace Korb
