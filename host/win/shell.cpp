/*
 * Answers shell requests by recording them: ShellExecuteW reports each as an event and on the
 * command line, then appends it to a log that shellRequests copies out and clearShellRequests
 * empties. A mutex guards the log, since the callers may be on different threads.
 */
#include "hostapi/win/shell.h"

#include <mutex>

#include "host/ed/command_line.h"
#include "host/testkit/event_log.h"
#include "host/win/shell_requests.h"

namespace {

struct RequestLog {
  std::mutex mutex;
  std::vector<Korb::ShellRequest> requests;
};

RequestLog& log() {
  static RequestLog instance;
  return instance;
}

// Null becomes an empty string, because constructing a wstring from null is undefined.
std::wstring textOf(const wchar_t* text) {
  return text != nullptr ? std::wstring(text) : std::wstring();
}

// What the shell answers for a request it carried out (any value above 32).
constexpr std::uintptr_t kShellSucceeded = 42;

}  // namespace

namespace Korb {

std::vector<ShellRequest> shellRequests() {
  std::lock_guard lock(log().mutex);
  // The copy is made before the lock is released, so the caller can read it freely.
  return log().requests;
}

void clearShellRequests() {
  std::lock_guard lock(log().mutex);
  log().requests.clear();
}

}  // namespace Korb

HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int showCommand) {
  Korb::ShellRequest request{owner,      textOf(verb), textOf(file), textOf(parameters), textOf(directory),
                             showCommand};
  Korb::Testkit::recordEvent(L"shell." + request.verb + L":" + request.file);
  // Nothing opens, so the command line says what a user would have seen open.
  Korb::CommandLine::instance().beginLine();
  // Only the printed line replaces an empty verb with "open"; the event and the log keep it empty.
  Korb::CommandLine::instance().print(L"[Shell] asked to " + (request.verb.empty() ? L"open" : request.verb) +
                                      L" " + request.file + L" (the stand-in host opens nothing)\n");
  {
    std::lock_guard lock(log().mutex);
    // Moved last, as the event and the printed line still read the request's texts.
    log().requests.push_back(std::move(request));
  }
  return reinterpret_cast<HINSTANCE>(kShellSucceeded);
}
