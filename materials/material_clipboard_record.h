#pragma once
// The material record that the material manager puts on the clipboard: a fixed-size block whose
// first field is the id of the process that wrote it.
#include <string>

#include "hostapi/win/types.h"

inline constexpr const wchar_t* kMaterialClipboardFormat = L"KorbMaterialFromMaterialsManager.17.1";
inline constexpr size_t kMaterialClipboardRecordSize = 3096;

// The writer's process id; 0 for a record too short to hold one.
DWORD materialRecordProcessId(const std::string& record);
