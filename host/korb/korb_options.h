#pragma once
// korb's command-line options.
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
  bool online = false;                           // the host reports an internet connection
};

// False with a message for options that make no sense.
bool parseKorbOptions(const std::vector<std::string>& args, KorbOptions& options, std::string& error);

}  // namespace Korb
