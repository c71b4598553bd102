// korb: the headless host. Opens a drawing, loads the module, runs a script as typed at the command
// line (or reads a person's lines at a terminal), prints the command line as a user sees it,
// unloads the module and saves when asked. Its exit status tells what failed (see kKorbHelp).
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "host/ed/command_line.h"
#include "host/ed/command_processor.h"
#include "host/ed/host_startup.h"
#include "host/ed/input_queue.h"
#include "host/ed/progress_display.h"
#include "host/ed/session_problems.h"
#include "host/korb/console.h"
#include "host/korb/korb_options.h"
#include "host/korb/script_lines.h"
#include "host/mtl/material_library_setup.h"
#include "host/rx/module_registry.h"
#include "host/tc/tool_palette_files.h"
#include "host/testkit/ui_driver.h"
#include "host/win/host_folders.h"
#include "host/win/internet_connection.h"
#include "hostapi/ed/document.h"
#include "hostapi/mgd/render_command.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/win/library_loader.h"
#include "hostapi/win/text.h"

namespace {

// korb could not start: an option, the drawing or the script.
constexpr int kCannotStart = 1;

int fail(const std::string& message) {
  std::cerr << "korb: " << message << "\n";
  return kCannotStart;
}

// A line of the script that cannot be read is refused with its number; the others are kept.
void addScriptLine(const std::string& name, int number, const std::string& bytes,
                   std::vector<std::wstring>& lines) {
  std::string why;
  if (std::optional<std::wstring> line = Korb::readScriptLine(bytes, why)) {
    lines.push_back(*line);
    return;
  }
  const std::string message = name + " line " + std::to_string(number) + ": " + why;
  std::cerr << "korb: " << message << "; the line is skipped\n";
  Korb::SessionProblems::instance().note(Korb::Problem::kLineRefused, Korb::fromUtf8(message));
}

bool readScriptFile(const std::filesystem::path& path, std::vector<std::wstring>& lines, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + ": no such script file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path.string() + ": cannot read the script";
    return false;
  }
  std::string bytes;
  for (int number = 1; std::getline(file, bytes); ++number) {
    addScriptLine(path.string(), number, bytes, lines);
  }
  if (file.bad()) {
    error = path.string() + ": cannot read the script";
    return false;
  }
  return true;
}

// Standard input, a line at a time when one is needed, after the prompt is on the screen.
Korb::InputQueue::LineSource standardInput(Korb::Console& console) {
  return [&console, number = 0](const std::wstring& prompt, std::wstring& line) mutable {
    for (;;) {
      if (!prompt.empty()) {
        Korb::CommandLine::instance().beginLine();
        Korb::CommandLine::instance().print(prompt);
      }
      console.write("");
      std::string bytes;
      if (!std::getline(std::cin, bytes)) {
        return false;
      }
      Korb::CommandLine::instance().typedLineEnded();
      console.typedLineEnded();
      std::vector<std::wstring> read;
      addScriptLine("standard input", ++number, bytes, read);
      if (!read.empty()) {
        line = read.front();
        return true;
      }
    }
  };
}

// What the host's render tools do once the module is loaded: they start its render reactors.
void startRenderTools(const std::wstring& module) {
  using InitSysvarReactors = void* (*)();
  if (auto init = reinterpret_cast<InitSysvarReactors>(
          nyrxDynamicLinker()->getModuleSymbol(module.c_str(), L"initSysvarReactors"))) {
    init();
  }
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

// The module tells the version of the host interface it was built for. It is loaded and unloaded
// as in any session, so that it sets up and tears down all it makes.
void printVersions(const Korb::KorbOptions& options) {
  std::cout << "korb " << KORB_VERSION << "\n";
  const std::wstring module = prepareModule(options);
  Korb::startHost();
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  linker->loadModule(L"NySceneOE.dbx", false, false);
  using ApiVersion = int (*)(int);
  const auto version =
      linker->loadModule(module.c_str(), false, false)
          ? reinterpret_cast<ApiVersion>(linker->getModuleSymbol(module.c_str(), L"nyrxGetApiVersion"))
          : nullptr;
  if (version == nullptr) {
    std::cout << Korb::toUtf8(module) << ": cannot be loaded\n";
  } else {
    const int api = version(0);
    std::cout << Korb::toUtf8(module) << ": built for host interface " << (api >> 16) << "."
              << ((api >> 8) & 0xFF) << "\n";
  }
  Korb::stopHost();
}

// Names from the command line must be UTF-8, since the host's names are text.
bool checkNames(const Korb::KorbOptions& options, std::string& error) {
  for (const auto* name : {&options.drawing, &options.script, &options.save}) {
    if (*name && !Korb::decodeUtf8((*name)->string())) {
      error = (*name)->string() + ": the name is not UTF-8";
      return false;
    }
  }
  return true;
}

void wireOutput(Korb::Console& console) {
  Korb::CommandLine::instance().setEcho(
      [&console](const std::wstring& text) { console.write(Korb::toUtf8(text)); });
  // The windows the module shows appear on the command line, each on lines of its own, with the
  // answers the script gave.
  Korb::Testkit::UiDriver::instance().setReportSink([](const std::wstring& text) {
    Korb::CommandLine::instance().beginLine();
    Korb::CommandLine::instance().print(text);
  });
  Korb::ProgressDisplay::instance().setSink(
      [&console](const std::wstring& line) { console.progress(Korb::toUtf8(line)); }, console.terminal());
}

bool saveDrawing(const Korb::KorbOptions& options) {
  std::wstring saveError;
  NyApDocManager* documents = nyDocManagerPtr();
  NyApDocument* doc = documents->curDocument();
  const std::wstring target = Korb::fromUtf8(std::filesystem::absolute(*options.save).string());
  if (doc != nullptr && documents->saveDocument(doc, target, saveError)) {
    return true;
  }
  std::cerr << "korb: " << options.save->string() << ": " << Korb::toUtf8(saveError) << "\n";
  Korb::SessionProblems::instance().note(Korb::Problem::kOutputNotWritten,
                                         L"drawing not saved: " + Korb::fromUtf8(options.save->string()));
  return false;
}

// The closing line, when anything failed, and the exit status that says what.
int closeSession() {
  const Korb::SessionProblems& problems = Korb::SessionProblems::instance();
  if (problems.exitStatus() != 0) {
    std::cerr << "korb: " << Korb::toUtf8(problems.summary()) << "\n";
  }
  return problems.exitStatus();
}

// The sample library unless another or none is asked for; one that cannot be registered is reported
// and the host starts without it.
void registerMaterialLibrary(const Korb::KorbOptions& options) {
  if (options.noMaterialLibrary) return;
  const std::filesystem::path library = options.materialLibrary.value_or(Korb::Mtl::defaultMaterialLibrary());
  std::wstring error;
  if (!Korb::Mtl::registerMaterialLibraryFile(library, error)) {
    Korb::CommandLine::instance().print(L"The material library " + Korb::fromUtf8(library.string()) +
                                        L" is not registered: " + error + L".\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Korb::KorbOptions options;
  std::string error;
  if (!Korb::parseKorbOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "korb: " << error << "\n" << Korb::kKorbUsage;
    return kCannotStart;
  }
  if (options.help) {
    std::cout << Korb::kKorbUsage << "\n" << Korb::kKorbHelp;
    return 0;
  }
  if (options.version) {
    printVersions(options);
    return 0;
  }
  if (!checkNames(options, error)) {
    return fail(error);
  }
  // Standard input is read as typed when it is named, or when a person sits at it.
  const bool readsStandardInput = options.script ? *options.script == "-" : isatty(STDIN_FILENO) != 0;
  const bool interactive = readsStandardInput && isatty(STDIN_FILENO) != 0;
  std::vector<std::wstring> script;
  if (options.script && !readsStandardInput && !readScriptFile(*options.script, script, error)) {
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

  Korb::Console console(isatty(STDOUT_FILENO) != 0);
  wireOutput(console);
  Korb::CommandLine::instance().setTypedEchoed(interactive);
  Korb::CommandProcessor::instance().setInteractive(interactive);
  Korb::startHost();
  Korb::setInternetConnected(options.online);
  registerMaterialLibrary(options);
  Korb::loadToolPalettes();
  // The host's own libraries, before any drawing opens: the scene object enabler, so that a drawing's
  // lights, sun and backgrounds are read as what they are, and the render window.
  nyrxDynamicLinker()->loadModule(L"NySceneOE.dbx", false, false);
  Korb::ModuleRegistry::instance().keepAsHostModule(L"NySceneOE.dbx");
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
    Korb::CommandLine::instance().beginLine();
    Korb::CommandLine::instance().print(L"The module " + module + L" could not be loaded.\n");
    Korb::SessionProblems::instance().note(Korb::Problem::kModuleNotLoaded, module + L" not loaded");
  } else {
    startRenderTools(module);
  }
  for (const std::wstring& line : script) {
    Korb::InputQueue::instance().push(line);
  }
  if (readsStandardInput) {
    Korb::InputQueue::instance().setLineSource(standardInput(console));
  }
  Korb::CommandProcessor::instance().runQueuedInput();
  Korb::InputQueue::instance().setLineSource(nullptr);
  if (nyrxDynamicLinker()->isModuleLoaded(module.c_str())) {
    nyrxDynamicLinker()->unloadModule(module.c_str(), true, true);
  }
  if (options.save) {
    saveDrawing(options);
  }
  Korb::stopHost();
  FreeLibrary(renderWindow);
  Korb::CommandLine::instance().beginLine();
  console.write("");
  return closeSession();
}
