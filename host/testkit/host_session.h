#pragma once
// A fresh host for one test: started, with one new document, and everything a test may have changed
// put back at the end (modules unloaded, documents closed, failures, logs and answers cleared).
#include "hostapi/ed/document.h"
#include "hostapi/korb_api.h"

namespace Korb::Testkit {

class KORB_API HostSession {
 public:
  // With `openDocument` false the host starts without a document.
  explicit HostSession(bool openDocument = true);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  NyApDocument* document() const { return nyDocManagerPtr()->curDocument(); }
  // Loads a module from the host's module folder the way the host does; true when it loaded.
  bool loadModule(const wchar_t* fileName);
  bool unloadModule(const wchar_t* fileName);
  // Runs a command line as typed and answers the transcript it printed.
  std::wstring run(const std::wstring& commandLine);
};

// Puts the host back into its starting state.
KORB_API void resetHost();

}  // namespace Korb::Testkit
