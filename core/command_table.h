#pragma once
// The module's commands: global name, the string id of the local name, host flags, handler and help.
#include <vector>

#include "hostapi/ed/command_stack.h"

struct CommandRow {
  const wchar_t* globalName;
  unsigned localNameId;
  int flags;
  NyRxFunctionPtr handler;
  const wchar_t* helpTopic;  // null: no help of its own
};

// The rows in registration order.
const std::vector<CommandRow>& commandTable();
