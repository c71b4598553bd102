// Without libFuzzer: a deterministic mutation driver. A target gets its seeds, then a fixed number
// of inputs made from them by a seeded generator, so that a run makes the same inputs every time and
// an input that fails can be made again by its number and saved.
//
//   korb-fuzz TARGET [--runs N] [--only INDEX --save FILE] SEED...   (files, or folders of them)
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "mutator.h"

namespace {

namespace fs = std::filesystem;
using Korb::Fuzz::Bytes;

void addSeedFiles(const fs::path& path, std::vector<fs::path>& files) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    files.push_back(path);
    return;
  }
  for (const auto& entry : fs::recursive_directory_iterator(path, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
}

Bytes readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Options {
  std::string target;
  long runs = 1000;
  long only = -1;
  fs::path save;
  std::vector<fs::path> seeds;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--runs" && hasValue) {
      options.runs = std::atol(argv[++i]);
    } else if (arg == "--only" && hasValue) {
      options.only = std::atol(argv[++i]);
    } else if (arg == "--save" && hasValue) {
      options.save = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else if (options.target.empty()) {
      options.target = arg;
    } else {
      addSeedFiles(arg, options.seeds);
    }
  }
  return !options.target.empty() && !options.seeds.empty() && options.runs >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: korb-fuzz TARGET [--runs N] [--only INDEX --save FILE] SEED...\n";
    return 2;
  }
  const Korb::Fuzz::FuzzTarget* target = Korb::Fuzz::findFuzzTarget(options.target.c_str());
  if (target == nullptr) {
    std::cerr << "korb-fuzz: no target " << options.target << "\n";
    return 2;
  }
  std::sort(options.seeds.begin(), options.seeds.end());
  std::vector<Bytes> seeds;
  for (const fs::path& file : options.seeds) {
    seeds.push_back(readFile(file));
    target->run(seeds.back().data(), seeds.back().size());
  }
  std::cout << "korb-fuzz: " << target->name << ": " << seeds.size() << " seeds, " << options.runs
            << " inputs" << std::endl;
  Korb::Fuzz::Mutator mutator(0x6b6f7262);
  for (long i = 0; i < options.runs; ++i) {
    const Bytes input = mutator.next(seeds);  // made even when skipped, so that --only finds the same
    if (options.only >= 0 && i != options.only) continue;
    if (!options.save.empty()) {
      std::ofstream(options.save, std::ios::binary)
          .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    target->run(input.data(), input.size());
  }
  std::cout << "korb-fuzz: " << target->name << ": no faults" << std::endl;
  return 0;
}
