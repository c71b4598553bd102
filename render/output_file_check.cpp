#include "render/output_file_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "core/resource_string.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/print.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/file_system.h"
#include "render/image_file_name.h"
#include "render/render_image_strings.h"
#include "render/replacement_file.h"

namespace {

bool askToReplace(const std::wstring& fileName) {
  const std::wstring text = resourceString(kStrReplaceFileQuestion) + L"'" + fileName + L"'?";
  const std::wstring caption = resourceString(kStrReplaceFileCaption);
  return MessageBoxW(nyedGetMainWindow(), text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) ==
         IDOK;
}

// A file that does not exist yet can be written when it can be created; the trial file is
// removed again.
bool canCreate(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  std::error_code error;
  std::filesystem::remove(path, error);
  return true;
}

void reportNotWritable() {
  const std::wstring text = resourceString(kStrOutputFileNotWritable);
  const std::wstring caption = resourceString(kStrOutputFileCaption);
  MessageBoxW(nyedGetMainWindow(), text.c_str(), caption.c_str(), MB_OK);
  nyutPrintf(L"%s\n", resourceString(kStrRenderCancelled).c_str());
}

}  // namespace

bool checkOutputFileWritable(const std::wstring& saveFileName) {
  const std::wstring fileName = imageFileName(saveFileName);
  const std::filesystem::path path = Korb::nativePath(fileName);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  bool writable = false;
  if (std::filesystem::is_regular_file(status)) {
    if (!askToReplace(fileName)) {
      return false;
    }
    // The new image is written beside the old file and replaces it when complete; a trial
    // replacement shows that the folder takes it.
    writable = ReplacementFile(fileName).isReady();
  } else if (!std::filesystem::exists(status)) {
    writable = canCreate(path);
  }
  if (!writable) {
    reportNotWritable();
  }
  return writable;
}
