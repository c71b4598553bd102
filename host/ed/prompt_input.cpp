#include "host/ed/prompt_input.h"

#include "host/ed/command_line.h"
#include "host/ed/input_queue.h"

namespace Korb {

bool readAnswer(const std::wstring& prompt, std::wstring& answer) {
  CommandLine& commandLine = CommandLine::instance();
  commandLine.print(prompt);
  if (!InputQueue::instance().next(answer)) {
    commandLine.print(L"*Cancel*\n");
    return false;
  }
  commandLine.print(answer + L"\n");
  return true;
}

}  // namespace Korb
