// Writes the project's example web files (host/tools/web_files.h) into a folder.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/tools/web_files.h"

// Writes one file for each example web into the folder given, and stops at the first that fails,
// leaving the earlier ones there.
int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: korb-make-webs FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const Korb::Tools::WebRecipe& recipe : Korb::Tools::exampleWebs()) {
    const std::filesystem::path path = folder / recipe.fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Korb::Tools::webText(recipe);
    // Flushing first pushes out buffered text, so this one test catches a failed open, write or
    // flush.
    if (!out.flush()) {
      std::cerr << "korb-make-webs: " << path << " could not be written\n";
      return 1;
    }
  }
  return 0;
}
