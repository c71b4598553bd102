// Writes the sample material library with its textures (--library FILE), the materials example
// drawing (--drawing FILE) and the legacy materials example drawing (--legacy-drawing FILE); with no
// options, run from the repository's root, examples/materials.json and examples/legacy-materials.json.
// See sample_library.h, materials_drawing.h and legacy_materials_drawing.h.
#include <filesystem>
#include <iostream>
#include <string>

#include "host/tools/legacy_materials_drawing.h"
#include "host/tools/materials_drawing.h"
#include "hostapi/win/text.h"

namespace {

// Writes the sample library and the two materials drawings, each as a step that prints its own
// result and returns 0 or 1. main runs the steps in command line order and stops at the first that
// fails, so files written before it stay. Failures go to stderr through one helper, whose 1
// becomes the exit status.
int fail(const std::string& message) {
  std::cerr << "korb-make-materials: " << message << "\n";
  return 1;
}

int writeDrawing(const std::filesystem::path& target, bool legacy) {
  NyDbLight::desc();
  NyDbSun::desc();
  NyDbGradientBackground::desc();
  NyDbRenderGlobal::desc();
  const std::unique_ptr<NyDbDatabase> drawing =
      legacy ? Korb::Examples::buildLegacyMaterialsDrawing() : Korb::Examples::buildMaterialsDrawing();
  std::wstring message;
  // Made absolute against the current folder for saveAs; the messages show the path as it was
  // given.
  const std::wstring path = Korb::fromUtf8(std::filesystem::absolute(target).string());
  if (drawing->saveAs(path.c_str(), &message) != Korb::eOk)
    return fail(target.string() + ": " + Korb::toUtf8(message));
  std::cout << "wrote " << target.string() << "\n";
  return 0;
}

int writeLibrary(const std::filesystem::path& target) {
  std::string error;
  if (!Korb::Examples::writeSampleLibrary(target, error)) return fail(error);
  std::cout << "wrote " << target.string() << " and its textures in "
            << Korb::Examples::textureFolderOf(target).string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    const int status = writeDrawing("examples/materials.json", false);
    return status != 0 ? status : writeDrawing("examples/legacy-materials.json", true);
  }
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // An option in last place has no file after it. Words are taken in pairs: for "--library a
    // --drawing b", i is 1, then 3.
    if (i + 1 >= argc || (option != "--library" && option != "--drawing" && option != "--legacy-drawing")) {
      return fail("usage: korb-make-materials [--library FILE] [--drawing FILE] [--legacy-drawing FILE]");
    }
    const std::filesystem::path target = argv[++i];
    // The check above lets three options through, so what is neither --library nor --drawing here
    // is the legacy drawing.
    const int status =
        option == "--library" ? writeLibrary(target) : writeDrawing(target, option != "--drawing");
    if (status != 0) return status;
  }
  return 0;
}
