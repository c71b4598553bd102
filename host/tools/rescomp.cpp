// Builds a resource library from JSON sources. Each source holds any of the sections "strings",
// "dialogs", "menus", "xml", "rcdata" and "bitmaps", each an object keyed by the numeric resource id. An id
// given twice within a section is an error, so two areas cannot silently take the same id.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
  // A name that begins with '-' is an option, and the tool has none: it is refused, not taken as a file.
  bool option = false;
  for (int i = 1; i < argc; ++i) {
    option = option || argv[i][0] == '-';
  }
  if (argc < 2 || option) {
    std::cerr << "usage: korb-rescomp OUTPUT [SOURCE.json ...]\n";
    return 2;
  }
  nlohmann::ordered_json library = {{"format", "korb-resources-1"}};
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    nlohmann::ordered_json source;
    try {
      source = nlohmann::ordered_json::parse(in);
    } catch (const std::exception& e) {
      std::cerr << argv[i] << ": " << e.what() << "\n";
      return 1;
    }
    for (const auto& [section, entries] : source.items()) {
      if (!entries.is_object()) {
        std::cerr << argv[i] << ": section \"" << section << "\" is not an object\n";
        return 1;
      }
      auto& target = library[section];
      for (const auto& [id, value] : entries.items()) {
        char* end = nullptr;
        std::strtoul(id.c_str(), &end, 10);
        if (id.empty() || *end != 0) {
          std::cerr << argv[i] << ": \"" << id << "\" in \"" << section << "\" is not a numeric id\n";
          return 1;
        }
        if (target.contains(id)) {
          std::cerr << argv[i] << ": id " << id << " in \"" << section << "\" is defined twice\n";
          return 1;
        }
        target[id] = value;
      }
    }
  }
  std::ofstream out(argv[1], std::ios::trunc);
  out << library.dump(1) << "\n";
  return out ? 0 : 1;
}
