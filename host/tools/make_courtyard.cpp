// Writes the example drawing (see courtyard_drawing.h) to the file given, examples/courtyard.json by
// default when run from the repository's root.
#include <filesystem>
#include <iostream>

#include "host/tools/courtyard_drawing.h"
#include "hostapi/win/text.h"

int main(int argc, char** argv) {
  // The tool has no options: a word that begins with '-' is refused rather than taken as the file.
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::cerr << "usage: korb-make-courtyard [DRAWING.json]   (default examples/courtyard.json)\n";
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 1;
  }
  const std::filesystem::path target = argc > 1 ? argv[1] : "examples/courtyard.json";
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  NyDbRenderGlobal::desc();
  const std::unique_ptr<NyDbDatabase> drawing = Korb::Examples::buildCourtyardDrawing();
  std::wstring message;
  const std::wstring path = Korb::fromUtf8(std::filesystem::absolute(target).string());
  if (drawing->saveAs(path.c_str(), &message) != Korb::eOk) {
    std::cerr << "korb-make-courtyard: " << target.string() << ": " << Korb::toUtf8(message) << "\n";
    return 1;
  }
  std::cout << "wrote " << target.string() << "\n";
  return 0;
}
