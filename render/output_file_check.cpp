/*
 * Decides before a render starts whether its image can be stored, and tells the user when it
 * cannot. Both checks first turn the save name into the name the image is written under, so the
 * question, the probe and the length test concern the final file and not the text given. Refusals
 * share one helper, which shows a message box and prints the cancelled line.
 */
#include "render/output_file_check.h"

#include <filesystem>

#include "core/resource_string.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/print.h"
#include "hostapi/mfc/message_box.h"
#include "hostapi/win/file_system.h"
#include "render/image_file_name.h"
#include "render/render_image_strings.h"

namespace {

bool askToReplace(const std::wstring& fileName) {
  const std::wstring text = resourceString(kStrReplaceFileQuestion) + L"'" + fileName + L"'?";
  const std::wstring caption = resourceString(kStrReplaceFileCaption);
  return MessageBoxW(nyedGetMainWindow(), text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONEXCLAMATION) ==
         IDOK;
}

// The image is written where no file is and replaces the target when complete (through a link, to
// the file the link leads to); a trial that is not committed shows that the folder takes it.
bool canReplace(const std::filesystem::path& path) {
  return Korb::PendingFile(path).isReady();
}

void reportRefusal(unsigned textId) {
  const std::wstring text = resourceString(textId);
  const std::wstring caption = resourceString(kStrOutputFileCaption);
  MessageBoxW(nyedGetMainWindow(), text.c_str(), caption.c_str(), MB_OK);
  nyutPrintf(L"%s\n", resourceString(kStrRenderCancelled).c_str());
}

}  // namespace

bool checkOutputFileWritable(const std::wstring& saveFileName) {
  const std::wstring fileName = imageFileName(saveFileName);
  const std::filesystem::path path = Korb::nativePath(fileName);
  std::error_code error;
  // The error_code overload reports a failed query through the returned status instead of
  // throwing.
  const auto status = std::filesystem::status(path, error);
  bool writable = false;
  if (std::filesystem::is_regular_file(status)) {
    if (!askToReplace(fileName)) {
      // Declining is the user's own choice, so it ends the check without the refusal message.
      return false;
    }
    writable = canReplace(path);
  } else if (!std::filesystem::exists(status)) {
    // A missing file needs no question, only the probe. A folder under this name reaches neither
    // branch, so writable stays false and the name is refused.
    writable = canReplace(path);
  }
  if (!writable) {
    reportRefusal(kStrOutputFileNotWritable);
  }
  return writable;
}

bool checkOutputFileNameLength(const std::wstring& saveFileName) {
  if (Korb::fileNameFits(Korb::nativePath(imageFileName(saveFileName)))) {
    return true;
  }
  reportRefusal(kStrOutputFileNameTooLong);
  return false;
}
