#pragma once
// A fresh host for one test: started, with one new document and a profile folder of its own, and
// everything a test may have changed put back at the end (modules unloaded, documents closed,
// failures, logs and answers cleared, the profile folder removed).
#include <filesystem>

#include "host/testkit/temp_folder.h"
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

 private:
  // Test programs run side by side: the default profile folder is shared by all of them, so what
  // one test remembers there (a hidden dialog, a dialog's place) would reach another.
  TempFolder profile_;
  std::filesystem::path outerProfile_;
};

// Puts the host back into its starting state.
KORB_API void resetHost();

}  // namespace Korb::Testkit
