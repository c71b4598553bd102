// "NyMgd.dll", the host's render window: it keeps what the module tells it by command name. The
// stand-in shows no window: it prints what it did on the command line, follows each render through
// a render data reactor (the progress line, the outcome, the pixels of the last render), saves that
// image with SAVEIMG through the module's writers, and records the commands and the state of its
// pages for tests (read through the testkit's renderWindowRecord).
#include <map>
#include <type_traits>

#include "host/ed/command_line.h"
#include "host/mgd/render_window_outcome.h"
#include "host/mgd/render_window_reactor.h"
#include "host/testkit/render_window_record.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/korb_api.h"
#include "hostapi/mgd/render_command.h"
#include "hostapi/win/text.h"

namespace {

using Korb::RenderWindow::RenderWindowReactor;

Korb::Testkit::RenderWindowRecord& record() {
  static Korb::Testkit::RenderWindowRecord instance;
  return instance;
}

// The page a command opens (true) or closes (false), and its name as the window shows it.
struct PageChange {
  bool Korb::Testkit::RenderWindowRecord::*page;
  bool open;
  const wchar_t* name;
};

const std::map<std::wstring, PageChange>& pageChanges() {
  using Record = Korb::Testkit::RenderWindowRecord;
  static const std::map<std::wstring, PageChange> changes = {
      {L"RENDERWINDOW", {&Record::windowOpen, true, L"Render window"}},
      {L"RENDERWINDOWCLOSE", {&Record::windowOpen, false, L"Render window"}},
      {L"RENDERWINDOWDESTROY", {&Record::windowOpen, false, nullptr}},
      {L"RENDERPRESETS", {&Record::presetsOpen, true, L"Render presets manager"}},
      {L"RENDERPRESETSCLOSE", {&Record::presetsOpen, false, L"Render presets manager"}},
      {L"RENDEREXPOSURE", {&Record::exposureOpen, true, L"Render exposure"}},
      {L"RENDEREXPOSURECLOSE", {&Record::exposureOpen, false, L"Render exposure"}},
      {L"RENDERENVIRONMENT", {&Record::environmentOpen, true, L"Render environment"}},
      {L"RENDERENVIRONMENTCLOSE", {&Record::environmentOpen, false, L"Render environment"}},
  };
  return changes;
}

// One reactor for every document; it is registered with a document's renders at their first start.
RenderWindowReactor& reactor() {
  static RenderWindowReactor instance;
  return instance;
}

double number(const wchar_t* name) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  if (const auto* s = std::get_if<short>(&value)) return *s;
  const auto* d = std::get_if<double>(&value);
  return d != nullptr ? *d : 0.0;
}

// The exposure page shows the drawing's exposure settings.
std::wstring exposureSettings() {
  static const wchar_t* const daylight[] = {L"off", L"on", L"auto"};
  const int mode = static_cast<int>(number(L"LOGEXPDAYLIGHT"));
  return Korb::formatText(L": brightness %g, contrast %g, mid tones %g, exterior daylight %s",
                          number(L"LOGEXPBRIGHTNESS"), number(L"LOGEXPCONTRAST"), number(L"LOGEXPMIDTONES"),
                          daylight[mode >= 0 && mode <= 2 ? mode : 2]);
}

void changePage(const PageChange& change) {
  Korb::Testkit::RenderWindowRecord& state = record();
  const bool wasOpen = state.*(change.page);
  state.*(change.page) = change.open;
  // The window says what a user would see change; a page shown again stays as it was.
  if (change.name != nullptr && wasOpen != change.open) {
    Korb::CommandLine::instance().beginLine();
    const bool exposure = change.page == &Korb::Testkit::RenderWindowRecord::exposureOpen && change.open;
    Korb::CommandLine::instance().print(std::wstring(L"[") + change.name + L"] " +
                                        (change.open ? L"shown" : L"closed") +
                                        (exposure ? exposureSettings() : L"") + L"\n");
  }
}

}  // namespace

KORB_EXPORT void nymgdRunRenderCommand(const std::wstring& command, NyApDocument* document, int value) {
  Korb::Testkit::RenderWindowRecord& state = record();
  state.commands.push_back({command, document, value});
  if (command == L"RENDERSTART") {
    state.lastJobId = value;
    state.rendering = true;
    Korb::RenderWindow::startFollowing(reactor(), document, value);
  } else if (command == L"RENDEREND") {
    state.rendering = false;
    Korb::RenderWindow::printOutcome(reactor(), document, state.lastJobId);
  } else if (command == L"SAVEIMG") {
    ++state.imagesSaved;
    Korb::RenderWindow::saveImage(reactor(), document, state.lastJobId);
  } else if (const auto change = pageChanges().find(command); change != pageChanges().end()) {
    if (command == L"RENDERWINDOWDESTROY") {
      Korb::RenderWindow::stopFollowing(reactor(), document);
    }
    changePage(change->second);
  }
}

KORB_EXPORT Korb::Testkit::RenderWindowRecord* nymgdRenderWindowRecord() {
  return &record();
}

static_assert(std::is_same_v<decltype(&nymgdRunRenderCommand), NyMgdRunRenderCommandFunction>);
