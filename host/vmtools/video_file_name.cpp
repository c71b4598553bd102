/*
 * Looks up video formats by number and checks a typed file name before it is used for a recording.
 * The name and extension lookups share one table through formatOf, so a number outside 1 to 4
 * gives an empty text in both. The name check works on the text first and asks the disk only when
 * the name has a folder part.
 */
#include "host/vmtools/video_file_name.h"

#include <array>
#include <filesystem>

#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::ViewTools {

namespace {

struct VideoFormat {
  const wchar_t* name;
  const wchar_t* extension;
};

constexpr std::array<VideoFormat, 4> kFormats = {{
    {L"AVI", L".avi"},
    {L"WMV", L".wmv"},
    {L"MPG", L".mpg"},
    {L"MOV", L".mov"},
}};

const VideoFormat* formatOf(int format) {
  return format >= 1 && format <= static_cast<int>(kFormats.size())
             ? &kFormats[static_cast<std::size_t>(format - 1)]
             : nullptr;
}

}  // namespace

std::wstring videoFormatName(int format) {
  const VideoFormat* found = formatOf(format);
  return found != nullptr ? found->name : L"";
}

std::wstring videoFormatExtension(int format) {
  const VideoFormat* found = formatOf(format);
  return found != nullptr ? found->extension : L"";
}

// An unknown format has an empty extension, which every name ends with, so the name comes back
// unchanged.
std::wstring withVideoExtension(const std::wstring& name, int format) {
  const std::wstring extension = videoFormatExtension(format);
  // The length test must come first: for a shorter name the unsigned subtraction would wrap and
  // substr would throw.
  const bool hasIt = name.size() >= extension.size() &&
                     equalsNoCase(std::wstring_view(name).substr(name.size() - extension.size()), extension);
  return hasIt ? name : name + extension;
}

FileNameProblem checkVideoFileName(const std::wstring& name, std::wstring& folder) {
  const std::size_t lastSeparator = name.find_last_of(L"\\/");
  const std::size_t fileStart = lastSeparator == std::wstring::npos ? 0 : lastSeparator + 1;
  // "C:" alone has no separator and its size equals afterDrive, so it is kNoName; "C:a.avi" passes
  // with an empty folder.
  const std::size_t afterDrive = name.size() >= 2 && name[1] == L':' ? 2 : 0;
  if (fileStart >= name.size() || (lastSeparator == std::wstring::npos && afterDrive == name.size())) {
    return FileNameProblem::kNoName;
  }
  folder = name.substr(0, fileStart);
  if (folder.empty()) {
    return FileNameProblem::kNone;
  }
  // With the error_code overload a failed lookup answers false instead of throwing, and so counts
  // as kNoFolder.
  std::error_code error;
  return std::filesystem::is_directory(nativePath(folder), error) ? FileNameProblem::kNone
                                                                  : FileNameProblem::kNoFolder;
}

}  // namespace Korb::ViewTools
