#pragma once
// The tool palettes kept in the profile folder, one file a palette (the form is in tool_palette_files.cpp).
#include <filesystem>

#include "hostapi/korb_api.h"

class NyTcPalette;

namespace Korb {

// The folder of the palette files: ToolPalettes in the profile folder.
KORB_API std::filesystem::path toolPaletteFolder();
// The file a palette is kept in: its id in braces, ".xml".
KORB_API std::filesystem::path toolPaletteFile(const NyTcPalette& palette);
// Writes the palette's file in one piece; false (the old file stays) when it cannot be written.
KORB_API bool saveToolPalette(const NyTcPalette& palette);
// Reads the palette files into the catalog, which starts with one empty palette when there are none,
// and makes the first palette the tool palette window's active one. A file that does not parse is
// named on the command line with its line and left as it is.
KORB_API void loadToolPalettes();

}  // namespace Korb
