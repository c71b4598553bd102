// Writes the web light example drawing (see web_room_drawing.h), examples/web-light.json by default
// when run from the repository's root.
#include <filesystem>
#include <iostream>

#include "host/tools/web_room_drawing.h"
#include "hostapi/win/text.h"

// Builds the web light drawing in memory and saves it to the one file named, or to the default,
// which is relative to the current folder. A second word, or one that begins with '-', ends the
// run with status 1 before anything is built.
int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::cerr << "usage: korb-make-web-room [DRAWING.json]   (default examples/web-light.json)\n";
    return 1;
  }
  const std::filesystem::path target = argc > 1 ? argv[1] : "examples/web-light.json";
  NyDbLight::desc();
  NyDbGradientBackground::desc();
  NyDbRenderGlobal::desc();
  const std::unique_ptr<NyDbDatabase> drawing = Korb::Examples::buildWebRoomDrawing();
  std::wstring message;
  const std::wstring path = Korb::fromUtf8(std::filesystem::absolute(target).string());
  // On failure the text that saveAs left in message is printed.
  if (drawing->saveAs(path.c_str(), &message) != Korb::eOk) {
    std::cerr << "korb-make-web-room: " << target.string() << ": " << Korb::toUtf8(message) << "\n";
    return 1;
  }
  std::cout << "wrote " << target.string() << "\n";
  return 0;
}
