// Colours, the Global material's asset, whether the material and texture libraries are installed,
// and the host's task dialogs.
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/nyut_files.h"
#include "materials/material_utilities.h"

namespace {

constexpr const wchar_t* kTaskDialogs = L"/NyTaskDialogs;component/TaskDialogs.xaml";

// Answers -1 when the dialog cannot be loaded, otherwise what Show returns; the path fills the
// dialog's FullPathName field.
int showPathDialog(const wchar_t* id, const std::wstring& path) {
  const std::unique_ptr<RyTaskDialog> dialog =
      RyTaskDialog::LoadFromFile(kTaskDialogs, id, {{L"FullPathName", path}});
  return dialog ? dialog->Show(nyedGetMainWindow()) : -1;
}

}  // namespace

// Direct colours give their own components and indexed ones, 0 to 255, go through the host's
// palette. Any other colour returns false and leaves the three outputs untouched.
bool colorToRgb(const NyCmColor& colour, unsigned& red, unsigned& green, unsigned& blue) {
  if (colour.isByColor()) {
    red = colour.red(), green = colour.green(), blue = colour.blue();
    return true;
  }
  if (!colour.isByACI() || colour.colorIndex() < 0 || colour.colorIndex() >= 256) return false;
  const unsigned long rgb = nyedGetRGB(colour.colorIndex());
  // Red is in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
  red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
  return true;
}

// A null database means the working one; null comes back when there is none, or when the Global
// material cannot be opened.
torvelin::platform::assets::IAssetInstance* getGlobalMaterialAsset(NyDbDatabase* database) {
  if (database == nullptr) database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return nullptr;
  NyDbObjectPointer<NyDbMaterial> global(database->globalMaterial(), NyDb::kForRead);
  return global.openStatus() == Korb::eOk ? global->getTorvMaterialData() : nullptr;
}

bool checkMaterialLibraryInstalled(bool showDialogs) {
  using namespace torvelin::platform::assets;
  const IAssetLibraryManager* manager = GetIAssetLibraryManager();
  std::wstring libraryPath;
  if (manager != nullptr) {
    for (const RegisteredLibrary& library : manager->registeredLibraries()) {
      // The first registered library of this kind decides; later ones are not looked at, even if
      // its file is missing.
      if (library.kind == kMaterialLibraryFileKind) {
        libraryPath = library.path;
        break;
      }
    }
  }
  const bool textures = manager != nullptr && manager->isTextureLibraryInstalled();
  // The test is made on the entry "1" under the texture folder, not on the folder. The 1 is
  // appended as it is, so the folder text has to bring its own separator.
  const std::wstring texturePath = textures ? manager->textureLibraryFolder() + L"1" : std::wstring();
  const bool libraryFound = !libraryPath.empty() && NyUt::GetFileStatus(libraryPath.c_str());
  const bool texturesFound = textures && NyUt::GetFileStatus(texturePath.c_str());
  if (libraryFound && texturesFound) return true;
  if (!showDialogs) return false;
  // Missing registrations are reported before missing files, and one dialog at most is shown even
  // when both libraries fail. The order also ensures that each path dialog has a path to show: the
  // last branch is reached only with `textures` true.
  if (libraryPath.empty()) {
    showHostTaskDialog(L"Plandor.TorvelinMaterialLibNotInstalled");
  } else if (!textures) {
    showHostTaskDialog(L"Plandor.TorvelinMaterialTexNotInstalled");
  } else if (!libraryFound) {
    showPathDialog(L"Plandor.TorvelinMaterialLibNotFound", libraryPath);
  } else {
    showPathDialog(L"Plandor.TorvelinMaterialTexNotFound", texturePath);
  }
  return false;
}

// Returns -1 when the dialog did not load; a null parent puts it over the main window.
int showHostTaskDialog(const wchar_t* id, HWND parent) {
  RyHostTaskDialog dialog(kTaskDialogs, id);
  if (!dialog.IsLoaded()) return -1;
  return dialog.Show(parent != nullptr ? parent : nyedGetMainWindow());
}
