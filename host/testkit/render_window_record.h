#pragma once
// What the host's render window ("NyMgd.dll") was told, for tests: every command in order, the job
// whose render it was told of last, and which of its pages are open.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

class NyApDocument;

namespace Korb::Testkit {

struct RenderWindowCommand {
  std::wstring name;
  NyApDocument* document = nullptr;
  int value = 0;
};

struct RenderWindowRecord {
  std::vector<RenderWindowCommand> commands;
  int lastJobId = -1;      // the job id of the last "RENDERSTART"
  bool rendering = false;  // between "RENDERSTART" and "RENDEREND"
  bool windowOpen = false;
  bool presetsOpen = false;
  bool exposureOpen = false;
  bool environmentOpen = false;
  int imagesSaved = 0;  // "SAVEIMG" commands
};

// Loads "NyMgd.dll" as korb does at its start (with an empty record) and frees it again at the end.
class KORB_API RenderWindowLibrary {
 public:
  RenderWindowLibrary();
  ~RenderWindowLibrary();
  RenderWindowLibrary(const RenderWindowLibrary&) = delete;
  RenderWindowLibrary& operator=(const RenderWindowLibrary&) = delete;
  bool loaded() const { return library_ != nullptr; }

 private:
  HMODULE library_;
};

// The render window's record; null when "NyMgd.dll" is not loaded.
KORB_API RenderWindowRecord* renderWindowRecord();
// The command names in order.
KORB_API std::vector<std::wstring> renderWindowCommandNames();

}  // namespace Korb::Testkit
