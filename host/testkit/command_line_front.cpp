/*
 * Forwards a test's calls to the host's shared input queue, command line, command processor and
 * registries, and keeps no state of its own. A test queues the answers first, then runs a command
 * and reads back what was printed or recorded.
 */
#include "host/testkit/command_line_front.h"

#include "host/ed/command_line.h"
#include "host/ed/command_processor.h"
#include "host/ed/input_queue.h"

namespace Korb::Testkit {

void type(const std::wstring& line) {
  InputQueue::instance().push(line);
}

void type(std::initializer_list<std::wstring> lines) {
  for (const std::wstring& line : lines) {
    type(line);
  }
}

bool everyLineTaken() {
  return InputQueue::instance().empty();
}

std::wstring transcript() {
  return CommandLine::instance().transcript();
}

void clearTranscript() {
  CommandLine::instance().clear();
}

// Notes the transcript's length before the action and returns the text beyond it: with 120
// characters before and 150 after, the last 30. The action must not leave the transcript shorter
// than it was, as clearing it could, or substr throws std::out_of_range.
std::wstring printedBy(const std::function<void()>& action) {
  const std::size_t before = transcript().size();
  action();
  return transcript().substr(before);
}

std::wstring runCommand(const std::wstring& commandLine) {
  return printedBy([&] { CommandProcessor::instance().runCommand(commandLine); });
}

const std::vector<HelpEntry>& helpCalls() {
  return HelpRegistry::instance().calls();
}

const std::vector<HelpEntry>& helpRegistrations() {
  return HelpRegistry::instance().registrations();
}

const HelpEntry* registeredHelp(const std::wstring& functionName) {
  return HelpRegistry::instance().find(functionName);
}

void clearHelp() {
  HelpRegistry::instance().clear();
}

const LispFunction* lispFunction(const std::wstring& name) {
  return LispFunctions::instance().find(name);
}

bool invokeLisp(const std::wstring& name, int& handlerResult) {
  return LispFunctions::instance().invoke(name, handlerResult);
}

int lastLispReturn() {
  return LispFunctions::instance().lastReturn();
}

void clearLispFunctions() {
  LispFunctions::instance().clear();
}

const UsageReportRecord& usageReport() {
  return usageReportRecord();
}

// Returns a copy, which later reports leave unchanged, unlike the reference usageReport gives.
std::vector<std::wstring> usageLines() {
  return usageReportRecord().resultLines;
}

}  // namespace Korb::Testkit
