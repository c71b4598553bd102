// Writes the host's image-based-lighting environments, equirectangular Radiance RGBE pictures, into
// a folder (the "Environments" folder beside the host program).
#include <filesystem>
#include <iostream>
#include <string>

#include "host/tools/environment_images.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 512;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: korb-make-environments FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  for (const Korb::Tools::EnvironmentImage& environment : Korb::Tools::environmentImages()) {
    std::string error;
    const std::filesystem::path file = folder / environment.fileName;
    if (!Korb::Img::writeRgbeFile(file, Korb::Tools::drawEnvironment(environment, kWidth, kHeight), error)) {
      std::cerr << "korb-make-environments: " << file.string() << " " << error << "\n";
      return 1;
    }
  }
  return 0;
}
