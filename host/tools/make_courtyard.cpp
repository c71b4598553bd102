// Writes the example drawing (see courtyard_drawing.h) to the file given, examples/courtyard.json by
// default when run from the repository's root; with --sunless the courtyard in a city without lights
// or sun, examples/sun-courtyard.json by default; with --legacy-lights the courtyard lit by the legacy
// renderer's lights, examples/legacy-lights.json by default; with --bare its geometry without
// materials, examples/courtyard-bare.json by default.
#include <filesystem>
#include <iostream>
#include <string>

#include "host/tools/courtyard_drawing.h"
#include "hostapi/win/text.h"

namespace {

struct Variant {
  const char* option;  // null for the plain courtyard
  const char* defaultFile;
  std::unique_ptr<NyDbDatabase> (*build)();
};

const Variant kVariants[] = {
    {nullptr, "examples/courtyard.json", Korb::Examples::buildCourtyardDrawing},
    {"--sunless", "examples/sun-courtyard.json", Korb::Examples::buildSunCourtyardDrawing},
    {"--legacy-lights", "examples/legacy-lights.json", Korb::Examples::buildLegacyLightsCourtyardDrawing},
    {"--bare", "examples/courtyard-bare.json", Korb::Examples::buildBareCourtyardDrawing},
};

}  // namespace

int main(int argc, char** argv) {
  const Variant* variant = &kVariants[0];
  for (const Variant& v : kVariants) {
    if (v.option != nullptr && argc > 1 && std::string(argv[1]) == v.option) variant = &v;
  }
  const int first = variant->option != nullptr ? 2 : 1;
  // Any other word that begins with '-' is refused rather than taken as the file.
  if (argc > first + 1 || (argc == first + 1 && argv[first][0] == '-')) {
    std::cerr
        << "usage: korb-make-courtyard [--sunless | --legacy-lights | --bare] [DRAWING.json]   (default "
           "examples/courtyard.json, with --sunless examples/sun-courtyard.json, with --legacy-lights "
           "examples/legacy-lights.json, with --bare examples/courtyard-bare.json)\n";
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 1;
  }
  const std::filesystem::path target = argc > first ? argv[first] : variant->defaultFile;
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  NyDbRenderGlobal::desc();
  const std::unique_ptr<NyDbDatabase> drawing = variant->build();
  std::wstring message;
  const std::wstring path = Korb::fromUtf8(std::filesystem::absolute(target).string());
  if (drawing->saveAs(path.c_str(), &message) != Korb::eOk) {
    std::cerr << "korb-make-courtyard: " << target.string() << ": " << Korb::toUtf8(message) << "\n";
    return 1;
  }
  std::cout << "wrote " << target.string() << "\n";
  return 0;
}
