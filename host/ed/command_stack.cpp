/*
 * Holds the registered commands in order of registration and searches them from the front,
 * ignoring case in names. The stack owns each command, and the pointers it hands out stay good
 * until that command is removed. The functions at the end fetch the stack from the system registry
 * and hand help topics and help calls to the help registry. Additions, group removals and help
 * registrations are also recorded as test events.
 */
#include "hostapi/ed/command_stack.h"

#include "host/testkit/event_log.h"

#include <algorithm>

#include "host/ed/help_registry.h"
#include "host/testkit/failures.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"
#include "hostapi/win/text.h"

NYRX_DEFINE_MEMBERS(NyEdCommandStack, NyRxObject)

namespace {
// Null becomes an empty string, so a missing group name matches the empty group.
std::wstring text(const wchar_t* value) { return value != nullptr ? value : L""; }
}  // namespace

int NyEdCommandStack::addCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName,
                                 int flags, NyRxFunctionPtr function, void* uiContext, int functionCode,
                                 HINSTANCE resourceInstance, NyEdCommand** madeCommand) {
  if (globalName == nullptr || *globalName == 0 || function == nullptr) {
    return 3;
  }
  // Lets a test make the registration of one named command fail, with the same code as bad
  // arguments.
  if (Korb::Testkit::shouldFail(std::wstring(L"addCommand:") + globalName)) {
    return 3;
  }
  // Only the pair of group and global name must be unique. The same global name may stand in two
  // groups, and lookupCmd then returns the one added first.
  for (const auto& command : commands_) {
    if (Korb::equalsNoCase(command->groupName, text(groupName)) &&
        Korb::equalsNoCase(command->globalName, globalName)) {
      return 23;
    }
  }
  auto command = std::make_unique<NyEdCommand>();
  command->groupName = text(groupName);
  command->globalName = globalName;
  // Falling back to the global name keeps the command reachable by a local lookup.
  command->localName = (localName != nullptr && *localName != 0) ? localName : globalName;
  command->flags = flags;
  command->function = function;
  command->uiContext = uiContext;
  command->functionCode = functionCode;
  command->resourceInstance = resourceInstance;
  // The pointer stays valid after the move below, which hands over ownership but leaves the
  // command where it is in memory.
  if (madeCommand != nullptr) {
    *madeCommand = command.get();
  }
  Korb::Testkit::recordEvent(L"addCommand:" + command->groupName + L":" + command->globalName);
  commands_.push_back(std::move(command));
  return 0;
}

int NyEdCommandStack::removeCmd(const wchar_t* groupName, const wchar_t* globalName) {
  // A smaller size afterwards shows that something matched: 0 then, otherwise 22.
  const auto before = commands_.size();
  std::erase_if(commands_, [&](const auto& c) {
    return Korb::equalsNoCase(c->groupName, text(groupName)) && Korb::equalsNoCase(c->globalName, text(globalName));
  });
  return commands_.size() < before ? 0 : 22;
}

int NyEdCommandStack::removeGroup(const wchar_t* groupName) {
  Korb::Testkit::recordEvent(L"removeGroup:" + text(groupName));
  const auto before = commands_.size();
  std::erase_if(commands_, [&](const auto& c) { return Korb::equalsNoCase(c->groupName, text(groupName)); });
  return commands_.size() < before ? 0 : 22;
}

// A global lookup also returns commands flagged as undefined, leaving the caller to check the
// flag. A local lookup passes over them and goes on searching.
const NyEdCommand* NyEdCommandStack::lookupCmd(const wchar_t* name, bool global) const {
  if (name == nullptr) {
    return nullptr;
  }
  for (const auto& command : commands_) {
    if (global && Korb::equalsNoCase(command->globalName, name)) {
      return command.get();
    }
    if (!global && (command->flags & NYRX_CMD_UNDEFINED) == 0 && Korb::equalsNoCase(command->localName, name)) {
      return command.get();
    }
  }
  return nullptr;
}

std::vector<std::wstring> NyEdCommandStack::groupNames() const {
  std::vector<std::wstring> names;
  // Names come out in the order in which each group's first remaining command was added.
  for (const auto& command : commands_) {
    if (std::find(names.begin(), names.end(), command->groupName) == names.end()) {
      names.push_back(command->groupName);
    }
  }
  return names;
}

std::vector<const NyEdCommand*> NyEdCommandStack::commandsOfGroup(const wchar_t* groupName) const {
  std::vector<const NyEdCommand*> found;
  for (const auto& command : commands_) {
    if (Korb::equalsNoCase(command->groupName, text(groupName))) {
      found.push_back(command.get());
    }
  }
  return found;
}

NyEdCommandStack* nyedRegCmds() { return NyEdCommandStack::cast(nyrxSysRegistry()->at(NYED_REGISTERED_COMMANDS)); }

int nyedSetFunHelp(const wchar_t* functionName, const wchar_t* helpFile, const wchar_t* topic, int command) {
  if (functionName == nullptr || *functionName == 0) {
    return -5001;
  }
  Korb::Testkit::recordEvent(L"setFunHelp:" + text(functionName));
  Korb::HelpRegistry::instance().registerHelp({text(functionName), text(helpFile), text(topic), command});
  return 5100;
}

int nyedHelp(const wchar_t* helpFile, const wchar_t* topic, int command) {
  // The function name is left empty because a help call carries only file, topic and command.
  Korb::HelpRegistry::instance().recordCall({L"", text(helpFile), text(topic), command});
  return 5100;
}
