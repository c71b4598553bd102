// Writes tool palettes of legacy material tools into a profile folder (see legacy_palettes.h):
//
//   korb-make-legacy-palettes PROFILE [--tools N] [--palette NAME]...
//
// Without --palette one palette, "Legacy Materials"; without --tools one tool a material of the
// legacy material set. Palettes that are there already stay; the new ones are added beside them.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/tc/tool_palette_files.h"
#include "host/testkit/host_session.h"
#include "host/tools/legacy_palettes.h"
#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace {

constexpr const char* kUsage = "usage: korb-make-legacy-palettes PROFILE [--tools N] [--palette NAME]...\n";

int fail(const std::string& message) {
  std::cerr << "korb-make-legacy-palettes: " << message << "\n";
  return 1;
}

struct Options {
  std::filesystem::path profile;
  Korb::Examples::LegacyPaletteLayout layout;
};

bool readOptions(int argc, char** argv, Options& options, std::string& error) {
  std::vector<std::wstring> names;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--tools" && hasValue) {
      const std::string value = argv[++i];
      std::size_t used = 0;
      try {
        options.layout.toolCount = std::stoi(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != value.size() || options.layout.toolCount < 1) {
        error = "--tools takes a whole number of at least 1, not \"" + value + "\"";
        return false;
      }
    } else if (argument == "--palette" && hasValue) {
      names.push_back(Korb::fromUtf8(argv[++i]));
    } else if (options.profile.empty() && !argument.starts_with("--")) {
      options.profile = argument;
    } else {
      error = "cannot read \"" + argument + "\"";
      return false;
    }
  }
  if (options.profile.empty()) {
    error = "no profile folder";
    return false;
  }
  if (!names.empty()) options.layout.paletteNames = names;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!readOptions(argc, argv, options, error)) {
    std::cerr << kUsage;
    return fail(error);
  }
  Korb::Testkit::HostSession session;
  std::wstring failed;
  const auto materials = Korb::Examples::legacyToolMaterials(*session.document()->database(), failed);
  if (materials.empty()) return fail("the material " + Korb::toUtf8(failed) + " does not export");
  const std::vector<NyTcPalette*> palettes = Korb::Examples::addLegacyPalettes(options.layout, materials);
  if (palettes.empty()) return fail("a tool's data cannot be made");
  // The session's own profile is a scratch folder; the palettes go to the one asked for.
  Korb::setProfileFolder(std::filesystem::absolute(options.profile));
  for (NyTcPalette* palette : palettes) {
    if (!Korb::saveToolPalette(*palette))
      return fail("cannot write " + Korb::toolPaletteFile(*palette).string());
    std::cout << "wrote " << Korb::toolPaletteFile(*palette).string() << " (" << palette->GetChildCount()
              << " tools)\n";
  }
  return 0;
}
