#include "host/mgd/render_window_outcome.h"

#include <sys/stat.h>

#include <optional>
#include <set>

#include "host/ed/command_line.h"
#include "host/ed/progress_display.h"
#include "host/ed/prompt_input.h"
#include "host/ed/session_problems.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/img/rivo_image.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::RenderWindow {

namespace {

// What tells one file from another written later under the same name: a replaced file is a new
// one (new inode), a rewritten one has a new time. Times alone do not do, being coarser than a
// small render.
struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  bool operator==(const FileState& other) const {
    return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

std::optional<FileState> fileState(const std::wstring& hostName) {
  struct stat status {};
  if (hostName.empty() || ::stat(nativePath(hostName).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return FileState{status.st_dev, status.st_ino, status.st_mtim};
}

// The render being followed: what its job says of its image.
struct FollowedRender {
  int width = 0;
  int height = 0;
  bool save = false;
  std::wstring saveFileName;
  std::optional<FileState> before;  // the output file as it was at the start; none when missing
};

FollowedRender& current() {
  static FollowedRender render;
  return render;
}

// An export of the loaded module that offers it (the module may be loaded under another name).
template <typename Function>
Function moduleExport(const char* name);

// The documents whose renders the reactor hears of. When the render window's library goes while the
// module stays, the reactor is taken back first, so that no render calls into a library that is gone.
class FollowedDocuments {
 public:
  ~FollowedDocuments();
  std::set<NyApDocument*> documents;
  RenderWindowReactor* reactor = nullptr;
};

FollowedDocuments& followed() {
  static FollowedDocuments instance;
  return instance;
}

template <typename Function>
Function moduleExport(const char* name) {
  NyRxDynamicLinker* linker = nyrxDynamicLinker();
  for (const std::wstring& module : linker->loadedModules()) {
    if (void* symbol = linker->getModuleSymbol(module.c_str(), fromUtf8(name).c_str())) {
      return reinterpret_cast<Function>(symbol);
    }
  }
  return nullptr;
}

FollowedDocuments::~FollowedDocuments() {
  auto remove = moduleExport<NyRenderDataReactorFunction>(NY_UNREGISTER_RENDER_DATA_REACTOR);
  if (remove == nullptr || reactor == nullptr) {
    return;
  }
  for (NyApDocument* document : documents) {
    remove(reactor, document);
  }
}

void printLine(const std::wstring& text) {
  CommandLine::instance().beginLine();
  CommandLine::instance().print(text + L"\n");
}

std::wstring seconds(float value) {
  return formatText(L"%.1f s", static_cast<double>(value));
}

// Written by this render: there now, and not the file that was there at its start.
bool writtenSinceStart(const std::wstring& hostName) {
  const std::optional<FileState> now = fileState(hostName);
  return now && (!current().before || !(*now == *current().before));
}

std::wstring failureReason(int status) {
  switch (status) {
    case kRenderNothingToRender:
      return L"nothing to render";
    case kRenderSoftOutOfMemory:
    case kRenderOutOfMemory:
      return L"out of memory";
    default:
      return L"the renderer is not available";
  }
}

// The option string of the module's writers for a file name's extension; empty for none.
std::wstring imageOptionFor(const std::wstring& fileName) {
  struct Row {
    const char* extension;
    const wchar_t* option;
  };
  static const Row rows[] = {{".png", L"PNG_Bit24"}, {".bmp", L"BMP_Bit24"},  {".tga", L"TGA_Bit24"},
                             {".tif", L"TIF_Bit24"}, {".tiff", L"TIF_Bit24"}, {".jpg", L"JPG_90"},
                             {".jpeg", L"JPG_90"}};
  std::string extension = nativePath(fileName).extension().string();
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const Row& row : rows) {
    if (extension == row.extension) {
      return row.option;
    }
  }
  return {};
}

}  // namespace

void startFollowing(RenderWindowReactor& reactor, NyApDocument* document, int jobId) {
  if (followed().documents.count(document) == 0) {
    if (auto add = moduleExport<NyRenderDataReactorFunction>(NY_REGISTER_RENDER_DATA_REACTOR);
        add != nullptr && add(&reactor, document) == 0) {
      followed().documents.insert(document);
      followed().reactor = &reactor;
    }
  }
  FollowedRender render;
  NyDbRenderGlobal global;
  NyDbGlarionRenderSettings settings;
  if (auto read = moduleExport<NyGetRenderJobSettingsFunction>(NY_GET_RENDER_JOB_SETTINGS);
      read != nullptr && read(&global, &settings, jobId, document) == 0) {
    global.dimensions(render.width, render.height);
    render.save = global.saveEnabled() && !global.saveFileName().empty();
    render.saveFileName = global.saveFileName();
    render.before = fileState(render.saveFileName);
  }
  current() = render;
  reactor.start(render.width, render.height);
}

void stopFollowing(RenderWindowReactor& reactor, NyApDocument* document) {
  if (followed().documents.erase(document) == 0) {
    return;
  }
  if (auto remove = moduleExport<NyRenderDataReactorFunction>(NY_UNREGISTER_RENDER_DATA_REACTOR)) {
    remove(&reactor, document);
  }
}

void printOutcome(const RenderWindowReactor& reactor, NyApDocument* /*document*/, int /*jobId*/) {
  ProgressDisplay::instance().end();
  const FollowedRender& render = current();
  const int status = reactor.lastStatus();
  if (status == kRenderStopped) {
    printLine(L"Render cancelled after " + seconds(reactor.renderSeconds()) + L".");
    SessionProblems::instance().note(Problem::kRenderFailed, L"render cancelled");
    return;
  }
  if (status != kRenderFinished) {
    // A render refused at its start ends without a status from the renderer.
    const std::wstring reason = status == kRenderRunning ? L"it did not run" : failureReason(status);
    printLine(L"Render failed: " + reason + L".");
    SessionProblems::instance().note(Problem::kRenderFailed, L"render failed (" + reason + L")");
    return;
  }
  std::wstring line = formatText(L"Render finished: %d x %d in ", render.width, render.height) +
                      seconds(reactor.renderSeconds());
  if (render.save && writtenSinceStart(render.saveFileName)) {
    line += L", saved as " + render.saveFileName;
  } else if (render.save) {
    line += L"; the image was not saved as " + render.saveFileName;
    SessionProblems::instance().note(Problem::kOutputNotWritten,
                                     L"image not written: " + render.saveFileName);
  }
  printLine(line + L".");
}

void saveImage(const RenderWindowReactor& reactor, NyApDocument* document, int jobId) {
  const std::unique_ptr<Rivo::Image> image = reactor.image();
  if (image == nullptr) {
    printLine(L"The render window holds no image.");
    return;
  }
  std::wstring fileName;
  if (!readAnswer(L"Save the rendered image as: ", fileName) || fileName.empty()) {
    return;
  }
  const std::wstring option = imageOptionFor(fileName);
  if (option.empty()) {
    printLine(L"Images are saved as .png, .bmp, .tga, .tif or .jpg files; " + fileName +
              L" is none of them.");
    return;
  }
  auto save = moduleExport<NySaveRenderJobImageFunction>(NY_SAVE_RENDER_JOB_IMAGE);
  if (save != nullptr && save(fileName, option, jobId, document, image.get()) == 0) {
    printLine(L"The rendered image was saved as " + fileName + L".");
    return;
  }
  printLine(L"The rendered image could not be saved as " + fileName + L".");
  SessionProblems::instance().note(Problem::kOutputNotWritten, L"image not written: " + fileName);
}

}  // namespace Korb::RenderWindow
