#include "host/korb/korb_options.h"

namespace Korb {

namespace {

bool looksLikeScript(const std::string& arg) {
  const std::string extension = std::filesystem::path(arg).extension().string();
  return arg == "-" || extension == ".scr" || extension == ".txt";
}

}  // namespace

bool parseKorbOptions(const std::vector<std::string>& args, KorbOptions& options, std::string& error) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::filesystem::path& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (arg == "--module") {
      if (!value(options.module)) return false;
    } else if (arg == "--profile") {
      if (!value(options.profile)) return false;
    } else if (arg == "--save") {
      std::filesystem::path path;
      if (!value(path)) return false;
      options.save = path;
    } else if (arg == "--online") {
      options.online = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      error = "unknown option " + arg;
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() > 2) {
    error = "too many arguments";
    return false;
  }
  if (positional.size() == 2) {
    options.drawing = positional[0];
    options.script = positional[1];
  } else if (positional.size() == 1) {
    if (looksLikeScript(positional[0])) {
      options.script = positional[0];
    } else {
      options.drawing = positional[0];
    }
  }
  return true;
}

}  // namespace Korb
