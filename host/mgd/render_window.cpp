// "NyMgd.dll", the host's render window: it keeps what the module tells it by command name. The
// stand-in shows nothing; it records the commands and the state of its pages for tests (read
// through the testkit's renderWindowRecord).
#include <map>
#include <type_traits>

#include "host/testkit/render_window_record.h"
#include "hostapi/korb_api.h"
#include "hostapi/mgd/render_command.h"

namespace {

Korb::Testkit::RenderWindowRecord& record() {
  static Korb::Testkit::RenderWindowRecord instance;
  return instance;
}

// The page a command opens (true) or closes (false).
struct PageChange {
  bool Korb::Testkit::RenderWindowRecord::*page;
  bool open;
};

const std::map<std::wstring, PageChange>& pageChanges() {
  using Record = Korb::Testkit::RenderWindowRecord;
  static const std::map<std::wstring, PageChange> changes = {
      {L"RENDERWINDOW", {&Record::windowOpen, true}},
      {L"RENDERWINDOWCLOSE", {&Record::windowOpen, false}},
      {L"RENDERWINDOWDESTROY", {&Record::windowOpen, false}},
      {L"RENDERPRESETS", {&Record::presetsOpen, true}},
      {L"RENDERPRESETSCLOSE", {&Record::presetsOpen, false}},
      {L"RENDEREXPOSURE", {&Record::exposureOpen, true}},
      {L"RENDEREXPOSURECLOSE", {&Record::exposureOpen, false}},
      {L"RENDERENVIRONMENT", {&Record::environmentOpen, true}},
      {L"RENDERENVIRONMENTCLOSE", {&Record::environmentOpen, false}},
  };
  return changes;
}

}  // namespace

KORB_EXPORT void nymgdRunRenderCommand(const std::wstring& command, NyApDocument* document, int value) {
  Korb::Testkit::RenderWindowRecord& state = record();
  state.commands.push_back({command, document, value});
  if (command == L"RENDERSTART") {
    state.lastJobId = value;
    state.rendering = true;
  } else if (command == L"RENDEREND") {
    state.rendering = false;
  } else if (command == L"SAVEIMG") {
    ++state.imagesSaved;
  } else if (const auto change = pageChanges().find(command); change != pageChanges().end()) {
    state.*(change->second.page) = change->second.open;
  }
}

KORB_EXPORT Korb::Testkit::RenderWindowRecord* nymgdRenderWindowRecord() {
  return &record();
}

static_assert(std::is_same_v<decltype(&nymgdRunRenderCommand), NyMgdRunRenderCommandFunction>);
