#pragma once
// The tool palettes kept in the profile folder, one file a palette with its pictures as PNG files in
// a folder beside it (the form is in tool_palette_files.cpp).
#include <filesystem>

#include "hostapi/korb_api.h"

class NyTcPalette;

namespace Korb {

// The folder of the palette files: ToolPalettes in the profile folder.
KORB_API std::filesystem::path toolPaletteFolder();
// The file a palette is kept in: its id in braces, ".xml".
KORB_API std::filesystem::path toolPaletteFile(const NyTcPalette& palette);
// The folder of the palette's pictures: its id in braces, beside its file.
KORB_API std::filesystem::path toolPaletteImageFolder(const NyTcPalette& palette);
// Writes the palette's pictures and then its file in one piece, and the catalog's order of the
// palettes; false (the old file stays) when it cannot be written, or when the palette is a link
// whose file was never read.
KORB_API bool saveToolPalette(const NyTcPalette& palette);
// Reads a palette file into the palette (its id, texts, groups, tools and pictures). A file that
// does not parse is named on the command line with its line, gives the palette nothing and is left
// as it is: false.
KORB_API bool readToolPaletteFile(const std::filesystem::path& file, NyTcPalette& palette);
// Puts a link for each palette file of the folder into the catalog, in the order the catalog had
// them when last kept (ToolPalettes/order.txt; files it does not list follow in name order), and
// loads the first that reads as the tool palette window's active palette; with none that reads, a
// new empty palette is the active one.
KORB_API void loadToolPalettes();

}  // namespace Korb
