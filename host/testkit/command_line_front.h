#pragma once
// A test's hands and eyes at the host's command line: lines typed ahead of the prompts, the
// transcript, the help the host was asked to open, the LISP functions modules defined, and what the
// usage report heard.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/ed/help_registry.h"
#include "host/ed/lisp_functions.h"
#include "host/ed/usage_report_record.h"
#include "hostapi/korb_api.h"

namespace Korb::Testkit {

// Queues lines for the prompts and windows to come, in order, as a user types them ("" is Enter).
KORB_API void type(const std::wstring& line);
KORB_API void type(std::initializer_list<std::wstring> lines);
// True when the prompts and windows took every line typed.
KORB_API bool everyLineTaken();

// Everything printed since the transcript was last cleared.
KORB_API std::wstring transcript();
KORB_API void clearTranscript();
// What the command line printed while `action` ran.
KORB_API std::wstring printedBy(const std::function<void()>& action);
// Runs a command line as typed; what it printed.
KORB_API std::wstring runCommand(const std::wstring& commandLine);

// The help the host was asked to open, in order.
KORB_API const std::vector<HelpEntry>& helpCalls();
// The help modules registered for their commands and functions.
KORB_API const std::vector<HelpEntry>& helpRegistrations();
KORB_API const HelpEntry* registeredHelp(const std::wstring& functionName);
// Forgets both the registrations and the calls.
KORB_API void clearHelp();

// The LISP function a module defined under the name; null when none is.
KORB_API const LispFunction* lispFunction(const std::wstring& name);
// Calls it as the host's LISP would: false when the function or its handler is missing.
KORB_API bool invokeLisp(const std::wstring& name, int& handlerResult);
// The type of the value the last function returned (5019 is nil).
KORB_API int lastLispReturn();
KORB_API void clearLispFunctions();

KORB_API const UsageReportRecord& usageReport();
// Every result line the usage report heard, in order.
KORB_API std::vector<std::wstring> usageLines();

}  // namespace Korb::Testkit
