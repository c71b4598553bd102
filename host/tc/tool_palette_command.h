#pragma once
// TOOLPALETTE: the user at the tool palette window, for korb scripts (list the palettes, list a
// palette's tools, open a tool's properties as the tool's menu does).
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

KORB_API void toolPaletteCommand();
// What the command answers for one line ("list", "tools PALETTE", "properties PALETTE > TOOL").
KORB_API std::wstring toolPaletteAction(const std::wstring& line);

}  // namespace Korb
