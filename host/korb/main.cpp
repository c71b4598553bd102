// korb: the headless host. Opens a drawing, loads the module, runs a script as typed at the command
// line, prints the command line as a user sees it, unloads the module and saves when asked.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "host/ed/command_line.h"
#include "host/ed/command_processor.h"
#include "host/ed/host_startup.h"
#include "host/ed/input_queue.h"
#include "host/korb/korb_options.h"
#include "host/testkit/ui_driver.h"
#include "host/win/internet_connection.h"
#include "host/win/host_folders.h"
#include "hostapi/ed/document.h"
#include "hostapi/mgd/render_command.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/win/library_loader.h"
#include "hostapi/win/text.h"

namespace {

constexpr const char* kUsage =
    "usage: korb [--module PATH] [--profile DIR] [--save PATH] [--online] [DRAWING] [SCRIPT]\n";

int fail(const std::string& message) {
  std::cerr << "korb: " << message << "\n";
  return 1;
}

bool readScript(const std::filesystem::path& path, std::vector<std::wstring>& lines, std::string& error) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      error = path.string() + ": no such script file";
      return false;
    }
    file.open(path);
    if (!file) {
      error = path.string() + ": cannot read the script";
      return false;
    }
    in = &file;
  }
  std::string line;
  while (std::getline(*in, line)) {
    lines.push_back(Korb::fromUtf8(line));
  }
  if (in->bad()) {
    error = path.string() + ": cannot read the script";
    return false;
  }
  return true;
}

// The module to load: its folder becomes the host's module folder, since modules load by name only.
std::wstring prepareModule(const Korb::KorbOptions& options) {
  if (options.module.empty()) {
    return L"NyDovrane.oxm";
  }
  const std::filesystem::path module = std::filesystem::absolute(options.module);
  if (options.module.has_parent_path()) {
    Korb::setModuleFolder(module.parent_path());
  }
  return Korb::fromUtf8(module.filename().string());
}

}  // namespace

int main(int argc, char** argv) {
  Korb::KorbOptions options;
  std::string error;
  if (!Korb::parseKorbOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "korb: " << error << "\n" << kUsage;
    return 1;
  }
  std::vector<std::wstring> script;
  if (options.script && !readScript(*options.script, script, error)) {
    return fail(error);
  }
  if (options.drawing) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*options.drawing, ec)) {
      return fail(options.drawing->string() + ": no such drawing file");
    }
  }
  if (!options.profile.empty()) {
    Korb::setProfileFolder(std::filesystem::absolute(options.profile));
  }

  Korb::CommandLine::instance().setEcho(
      [](const std::wstring& text) { std::cout << Korb::toUtf8(text) << std::flush; });
  // The windows the module shows appear on the command line, with the answers the script gave.
  Korb::Testkit::UiDriver::instance().setReportSink(
      [](const std::wstring& text) { Korb::CommandLine::instance().print(text); });
  Korb::startHost();
  Korb::setInternetConnected(options.online);
  // The host's own libraries, before any drawing opens: the scene object enabler, so that a drawing's
  // lights, sun and backgrounds are read as what they are, and the render window.
  nyrxDynamicLinker()->loadModule(L"NySceneOE.dbx", false, false);
  const HMODULE renderWindow = LoadLibraryW(NYMGD_LIBRARY_NAME);
  NyApDocManager* documents = nyDocManagerPtr();
  if (options.drawing) {
    std::wstring openError;
    if (documents->openDocument(Korb::fromUtf8(std::filesystem::absolute(*options.drawing).string()),
                                openError) == nullptr) {
      Korb::stopHost();
      FreeLibrary(renderWindow);
      return fail(options.drawing->string() + ": " + Korb::toUtf8(openError));
    }
  } else {
    documents->newDocument();
  }

  const std::wstring module = prepareModule(options);
  if (!nyrxDynamicLinker()->loadModule(module.c_str(), true, false)) {
    Korb::CommandLine::instance().print(L"The module " + module + L" could not be loaded.\n");
  }
  for (const std::wstring& line : script) {
    Korb::InputQueue::instance().push(line);
  }
  Korb::CommandProcessor::instance().runQueuedInput();
  if (nyrxDynamicLinker()->isModuleLoaded(module.c_str())) {
    nyrxDynamicLinker()->unloadModule(module.c_str(), true, true);
  }

  int status = 0;
  if (options.save) {
    std::wstring saveError;
    NyApDocument* doc = documents->curDocument();
    const std::wstring target = Korb::fromUtf8(std::filesystem::absolute(*options.save).string());
    if (doc == nullptr || !documents->saveDocument(doc, target, saveError)) {
      std::cerr << "korb: " << options.save->string() << ": " << Korb::toUtf8(saveError) << "\n";
      status = 1;
    }
  }
  Korb::stopHost();
  FreeLibrary(renderWindow);
  std::cout << std::endl;
  return status;
}
