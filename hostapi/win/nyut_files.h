#pragma once
// The host's small file utilities, on host paths.
#include "hostapi/korb_api.h"

namespace NyUt {

// Whether a file or a folder of the path exists.
KORB_API bool GetFileStatus(const wchar_t* path);
// Makes the folder and the folders above it; true when it exists afterwards.
KORB_API bool CreateDir(const wchar_t* path);

}  // namespace NyUt
