#pragma once
// korb's command-line options, its usage line and its help.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Korb {

struct KorbOptions {
  std::filesystem::path module;  // empty: the built NyDovrane.oxm next to korb
  std::filesystem::path profile;
  std::optional<std::filesystem::path> save;
  std::optional<std::filesystem::path> drawing;
  std::optional<std::filesystem::path> script;  // "-" is standard input
  bool online = false;                          // the host reports an internet connection
  bool help = false;
  bool version = false;
  // The material library registered at the start: the sample library when none is given; none at
  // all with --no-material-library.
  std::optional<std::filesystem::path> materialLibrary;
  bool noMaterialLibrary = false;
};

// False with a message for options that make no sense.
bool parseKorbOptions(const std::vector<std::string>& args, KorbOptions& options, std::string& error);

// True for a name that korb takes as a script: "-", or a name ending in ".scr" or ".txt".
bool looksLikeScript(const std::filesystem::path& name);

extern const char* const kKorbUsage;
extern const char* const kKorbHelp;

}  // namespace Korb
