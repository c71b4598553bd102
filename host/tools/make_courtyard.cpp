// Writes the example drawing (see courtyard_drawing.h) to the file given, examples/courtyard.json by
// default when run from the repository's root; with --sunless the courtyard in a city without lights
// or sun, examples/sun-courtyard.json by default.
#include <filesystem>
#include <iostream>

#include "host/tools/courtyard_drawing.h"
#include "hostapi/win/text.h"

int main(int argc, char** argv) {
  const bool sunless = argc > 1 && std::string(argv[1]) == "--sunless";
  const int first = sunless ? 2 : 1;
  // Any other word that begins with '-' is refused rather than taken as the file.
  if (argc > first + 1 || (argc == first + 1 && argv[first][0] == '-')) {
    std::cerr << "usage: korb-make-courtyard [--sunless] [DRAWING.json]   (default examples/courtyard.json, "
                 "with --sunless examples/sun-courtyard.json)\n";
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 1;
  }
  const std::filesystem::path target =
      argc > first ? argv[first] : (sunless ? "examples/sun-courtyard.json" : "examples/courtyard.json");
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  NyDbRenderGlobal::desc();
  const std::unique_ptr<NyDbDatabase> drawing =
      sunless ? Korb::Examples::buildSunCourtyardDrawing() : Korb::Examples::buildCourtyardDrawing();
  std::wstring message;
  const std::wstring path = Korb::fromUtf8(std::filesystem::absolute(target).string());
  if (drawing->saveAs(path.c_str(), &message) != Korb::eOk) {
    std::cerr << "korb-make-courtyard: " << target.string() << ": " << Korb::toUtf8(message) << "\n";
    return 1;
  }
  std::cout << "wrote " << target.string() << "\n";
  return 0;
}
