// The direction of includes: the module (core/, render/, materials/, lighting/, exchange/) includes
// hostapi/ and its own folders, never host/; hostapi/ includes only hostapi/. The include root is the
// project's root, so the compiler alone would let any file reach into host/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "host/testkit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct FolderRule {
  std::string folder;                 // its files, and those of the folders below it
  std::vector<std::string> mayReach;  // the top folders of the project its files may include from
};

const std::vector<std::string> kModule = {"core", "render", "materials", "lighting", "exchange"};

std::vector<FolderRule> projectRules() {
  std::vector<std::string> moduleReach = kModule;
  moduleReach.push_back("hostapi");
  std::vector<FolderRule> rules;
  for (const std::string& folder : kModule) rules.push_back({folder, moduleReach});
  rules.push_back({"hostapi", {"hostapi"}});
  return rules;
}

struct Violation {
  fs::path file;  // absolute
  int line = 0;
  std::string message;
};

bool isSourceFile(const fs::path& path) {
  static const std::vector<std::string> kEndings = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"};
  return std::find(kEndings.begin(), kEndings.end(), path.extension().string()) != kEndings.end();
}

// The included file as a path from the project root: a quoted name is looked for beside the
// including file first (and always there when it climbs with "../"), then from the root.
fs::path projectPath(const fs::path& root, const fs::path& includer, const std::string& name, bool quoted) {
  const fs::path beside = (includer.parent_path() / name).lexically_normal();
  if (quoted && (name.starts_with("../") || name.starts_with("./") || fs::exists(root / beside))) {
    return beside;
  }
  return fs::path(name).lexically_normal();
}

// The project folder the included file lies in; empty when it lies outside the project (a library's
// or the system's header).
std::string topFolder(const fs::path& root, const fs::path& included) {
  if (included.empty()) return {};
  const std::string first = included.begin()->string();
  if (first == "." || first == ".." || !fs::is_directory(root / first)) return {};
  return first;
}

// Headers from outside the project (libraries, the system) are not the rule's business.
bool mayReach(const FolderRule& rule, const std::string& folder) {
  return folder.empty() ||
         std::find(rule.mayReach.begin(), rule.mayReach.end(), folder) != rule.mayReach.end();
}

void checkFile(const fs::path& root, const fs::path& file, const FolderRule& rule,
               std::vector<Violation>& found) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::ifstream in(root / file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (!std::regex_search(text, match, kInclude)) continue;
    const std::string name = match[2];
    const std::string folder = topFolder(root, projectPath(root, file, name, match[1] == "\""));
    if (mayReach(rule, folder)) continue;
    found.push_back({root / file, line,
                     "includes \"" + name + "\": " + rule.folder + "/ may not include from " + folder + "/"});
  }
}

std::vector<Violation> checkTree(const fs::path& root, const std::vector<FolderRule>& rules) {
  std::vector<Violation> found;
  for (const FolderRule& rule : rules) {
    if (!fs::is_directory(root / rule.folder)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
      if (entry.is_regular_file() && isSourceFile(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) checkFile(root, file.lexically_relative(root), rule, found);
  }
  return found;
}

TEST(IncludeRule, NoModuleOrHostapiFileIncludesWhatItMayNot) {
  const fs::path root = KORB_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(root / "hostapi")) << root;
  for (const Violation& violation : checkTree(root, projectRules())) {
    ADD_FAILURE_AT(violation.file.c_str(), violation.line) << violation.message;
  }
}

struct PlantCase {
  const char* file;
  const char* text;
  bool refused;
};

// A small tree with the project's top folders, one planted file at a time.
TEST(IncludeRule, FindsEveryFormOfAForbiddenInclude) {
  const PlantCase cases[] = {
      {"render/a.cpp", "#include \"host/ed/command_line.h\"\n", true},
      {"render/a.cpp", "  #  include <host/ed/command_line.h>  // spaced\n", true},
      {"render/animation/a.cpp", "#include \"../../host/mfc/focus.h\"\n", true},
      {"lighting/background/a.h", "#pragma once\n#include \"tests/render/support.h\"\n", true},
      {"hostapi/db/a.h", "#include \"core/dovrane.h\"\n", true},
      {"hostapi/db/a.h", "#include \"../../host/db/database.h\"\n", true},
      {"exchange/a.cpp", "#include \"hostapi/db/database.h\"\n#include \"render/b.h\"\n", false},
      {"render/a.cpp", "#include \"b.h\"\n", false},  // beside it in render/
      {"render/a.cpp", "// #include \"host/ed/command_line.h\"\n", false},
      {"render/a.cpp", "#include <png.h>\n#include <nlohmann/json.hpp>\n#include <string>\n", false},
      {"hostapi/db/a.h", "#include \"hostapi/korb_api.h\"\n#include <vector>\n", false},
  };
  for (const PlantCase& c : cases) {
    Korb::Testkit::TempFolder tree;
    for (const char* folder : {"core", "render/animation", "materials", "lighting/background", "exchange",
                               "hostapi/db", "host/ed", "host/mfc", "host/db", "tests/render"}) {
      fs::create_directories(tree / folder);
    }
    Korb::Testkit::writeTextFile(tree / "render/b.h", "#pragma once\n");
    Korb::Testkit::writeTextFile(tree / c.file, c.text);
    const std::vector<Violation> found = checkTree(tree.path(), projectRules());
    EXPECT_EQ(found.empty(), !c.refused) << c.file << ": " << c.text;
    for (const Violation& violation : found) {
      EXPECT_EQ(violation.file, tree / c.file) << c.text;
      EXPECT_EQ(violation.line, std::string(c.text).starts_with("#pragma") ? 2 : 1) << c.text;
    }
  }
}

}  // namespace
