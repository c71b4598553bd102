#include "host/ed/command_processor.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "host/db/undo_record.h"
#include "host/ed/command_line.h"
#include "host/ed/idle_callbacks.h"
#include "host/ed/input_queue.h"
#include "host/ed/main_thread_service.h"
#include "host/ed/session_problems.h"
#include "host/ed/viewport_reactors.h"
#include "host/mfc/message_queue.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/input_context.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

constexpr DWORD kPauseBetweenLinesMs = 1000;

short shortVariable(const wchar_t* name) {
  NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name);
  const short* value = variable != nullptr ? std::get_if<short>(&variable->value()) : nullptr;
  return value != nullptr ? *value : 0;
}

void setCmdActive(short value) {
  if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(L"CMDACTIVE")) {
    variable->restoreValue(value);
  }
}

template <typename Notice>
void tellEditor(Notice notice) {
  if (NyEditor* editor = nyedEditor()) {
    for (NyEditorReactor* reactor : editor->reactors()) {
      notice(reactor);
    }
  }
}

// A reactor may take itself or another out while it is told.
void tellInputContexts(NyApDocument* doc, bool quiescent) {
  const std::vector<NyEdInputContextReactor*> reactors = doc->inputContextReactors();
  for (NyEdInputContextReactor* reactor : reactors) {
    const auto& current = doc->inputContextReactors();
    if (std::find(current.begin(), current.end(), reactor) == current.end()) {
      continue;
    }
    if (quiescent) {
      reactor->onEditorQuiescent();
    } else {
      reactor->onEditorBusy();
    }
  }
}

// The commands that take back or put back what others did: they are no step of the undo themselves.
bool isUndoCommand(const std::wstring& name) {
  return equalsNoCase(name, L"UNDO") || equalsNoCase(name, L"U") || equalsNoCase(name, L"MREDO");
}

// Undoes a write lock taken for a command when the command ends, however it ends; the drawing's
// changes meanwhile are one step of its undo.
class CommandScope {
 public:
  CommandScope(NyApDocument* doc, const NyEdCommand& command) : doc_(doc) {
    if (doc_ == nullptr) {
      return;
    }
    if (!isUndoCommand(command.globalName) && doc_->database() != nullptr) {
      undo_ = &Db::UndoRecord::of(*doc_->database());
      undo_->beginGroup(command.globalName);
    }
    doc_->enterCommand();
    if (doc_->commandDepth() == 1) {
      tellInputContexts(doc_, false);
    }
    if ((command.flags & NYRX_CMD_SESSION) == 0 &&
        nyDocManagerPtr()->lockDocument(doc_, NyAp::kWrite, command.globalName.c_str(),
                                        command.localName.c_str()) == 0) {
      locked_ = true;
    }
  }
  ~CommandScope() {
    // The command may have closed its document: the pointer is only compared, never followed then.
    const std::vector<NyApDocument*> open = nyDocManagerPtr()->documents();
    if (doc_ == nullptr || std::find(open.begin(), open.end(), doc_) == open.end()) {
      return;
    }
    if (undo_ != nullptr) {
      undo_->endGroup();
    }
    if (locked_) {
      nyDocManagerPtr()->unlockDocument(doc_);
    }
    doc_->leaveCommand();
    if (doc_->isQuiescent()) {
      tellInputContexts(doc_, true);
    }
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  NyApDocument* doc_;
  Db::UndoRecord* undo_ = nullptr;
  bool locked_ = false;
};

}  // namespace

CommandProcessor& CommandProcessor::instance() {
  static CommandProcessor processor;
  return processor;
}

bool CommandProcessor::runCommand(const std::wstring& typed) {
  const bool ran = runOne(typed);
  if (depth_ == 0) {
    runPendingStrings();
    // What a command's notifications deferred runs once the command is over.
    runMainThreadQueue();
  }
  return ran;
}

bool CommandProcessor::runOne(const std::wstring& typed) {
  std::wstring name = typed;
  bool global = false;
  bool undefinedAllowed = false;
  while (!name.empty() && (name.front() == L'_' || name.front() == L'.')) {
    global = global || name.front() == L'_';
    undefinedAllowed = undefinedAllowed || name.front() == L'.';
    name.erase(name.begin());
  }
  NyEdCommandStack* stack = nyedRegCmds();
  const NyEdCommand* command = nullptr;
  if (stack != nullptr) {
    command = stack->lookupCmd(name.c_str(), false);
    if (command == nullptr && (global || undefinedAllowed)) {
      command = stack->lookupCmd(name.c_str(), true);
    }
    if (command == nullptr) {
      command = stack->lookupCmd(name.c_str(), true);
      if (command != nullptr && (command->flags & NYRX_CMD_UNDEFINED) != 0 && !undefinedAllowed) {
        command = nullptr;
      }
    }
  }
  if (command == nullptr) {
    CommandLine::instance().print(
        formatText(L"Unknown command \"%s\".  Press F1 for help.\n", upperAscii(name).c_str()));
    SessionProblems::instance().note(Problem::kLineRefused, L"unknown command " + upperAscii(name));
    return false;
  }
  if ((command->flags & NYRX_CMD_NOBEDIT) != 0 && shortVariable(L"BLOCKEDITOR") != 0) {
    CommandLine::instance().print(L"** Command not allowed in Block Editor **\n");
    return false;
  }
  const NyEdCommand running = *command;  // the command may unregister itself
  const std::wstring globalName = running.globalName;
  tellEditor([&](NyEditorReactor* r) { r->commandWillStart(globalName.c_str()); });
  ++depth_;
  setCmdActive(static_cast<short>(1 | scriptBit()));
  const bool outerCancelled = std::exchange(cancelled_, false);
  {
    CommandScope scope(curDoc(), running);
    running.function();
  }
  const bool cancelled = std::exchange(cancelled_, outerCancelled);
  --depth_;
  setCmdActive(static_cast<short>((depth_ > 0 ? 1 : 0) | scriptBit()));
  if (cancelled) {
    tellEditor([&](NyEditorReactor* r) { r->commandCancelled(globalName.c_str()); });
  } else {
    tellEditor([&](NyEditorReactor* r) { r->commandEnded(globalName.c_str()); });
  }
  if (depth_ == 0) refreshGraphicsViewports();  // layout viewports the command added or erased
  return true;
}

void CommandProcessor::runPendingStrings() {
  for (int rounds = 0; rounds < 64; ++rounds) {
    const std::vector<std::wstring> pending = nyDocManagerPtr()->takePendingStrings();
    if (pending.empty()) {
      return;
    }
    for (const std::wstring& text : pending) {
      // Sent text is typed as it stands: each line or blank ends one input.
      std::wstringstream lines(text);
      std::wstring piece;
      while (std::getline(lines, piece, L'\n')) {
        const auto first = piece.find_first_not_of(L" ");
        if (first == std::wstring::npos) {
          continue;
        }
        const std::wstring word = piece.substr(first, piece.find_last_not_of(L" ") - first + 1);
        CommandLine::instance().beginLine();
        // Escape sent as text: the command it was meant to end has ended already.
        if (word.find_first_not_of(L'\x03') == std::wstring::npos) {
          CommandLine::instance().print(L"Command: *Cancel*\n");
          continue;
        }
        CommandLine::instance().print(L"Command: " + word + L"\n");
        runOne(word);
        if (quit_) {
          return;
        }
      }
    }
  }
}

bool CommandProcessor::nextCommandLine(std::wstring& line, bool& shown) {
  CommandLine& commandLine = CommandLine::instance();
  InputQueue& input = InputQueue::instance();
  shown = false;
  if (!input.live() || !input.empty()) {
    return input.next(line);
  }
  shown = true;
  commandLine.beginLine();
  // Read as typed: the prompt first, then the line.
  commandLine.print(L"Command: ");
  if (!input.next(line, L"Command: ")) {
    return false;
  }
  commandLine.printTyped(line + L"\n");
  return true;
}

// Between two lines the host's message loop runs and its clock moves on by a second, as while a
// user types: posted messages, the timers that fall due meanwhile and the idle callbacks run then.
void CommandProcessor::runQueuedInput() {
  // A script is running while its lines are read: CMDACTIVE carries the script bit (4).
  scriptRunning_ = !interactive_;
  setCmdActive(scriptBit());
  std::wstring line;
  bool shown = false;
  while (!quit_ && nextCommandLine(line, shown)) {
    runIdleCallbacks();
    if (line.empty()) {
      continue;
    }
    if (!shown) {
      CommandLine::instance().beginLine();
      CommandLine::instance().print(L"Command: " + line + L"\n");
    }
    runCommand(line);
    MessageQueue::instance().advanceClock(kPauseBetweenLinesMs);
  }
  runIdleCallbacks();
  scriptRunning_ = false;
  setCmdActive(0);
}

}  // namespace Korb
