#pragma once
// The video file a recording is saved to: the formats' names and extensions, and the checks of a
// name typed into the save-as dialog.
#include <string>

namespace Korb::ViewTools {

// Formats by number: 1 "AVI", 2 "WMV", 3 "MPG", 4 "MOV"; empty texts for any other number.
std::wstring videoFormatName(int format);
std::wstring videoFormatExtension(int format);  // ".avi", ...

// The name with the format's extension appended unless it ends with it already (in any case).
std::wstring withVideoExtension(const std::wstring& name, int format);

enum class FileNameProblem { kNone, kNoName, kNoFolder };

// Whether the name can be a new file: it names a file (not only a folder) in a folder that exists.
// A relative name is in the host's working folder. `folder` receives the folder as written.
FileNameProblem checkVideoFileName(const std::wstring& name, std::wstring& folder);

}  // namespace Korb::ViewTools
