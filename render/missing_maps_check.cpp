/*
 * Looks for image files of materials and web files of lights that cannot be found, and asks the
 * user whether to go on. Two collectors walk the working database and share one file search,
 * adding each failure to the dialog. Objects that cannot be opened are passed over, so they never
 * stop the check. The dialog appears only if a name was collected and the user has not hidden this
 * warning.
 */
#include "render/missing_maps_check.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "core/dovrane.h"
#include "core/resource_handle_switch.h"
#include "core/static_resource_library.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/scene/light.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"
#include "render/missing_map_dialog.h"

namespace {

// A single bit of the host's warning mask, tested and set without touching the other bits.
constexpr unsigned kHideMissingMaps = 2048;
constexpr std::size_t kLongestSearchPath = 2048;

// Falls back to the static library when there is no application object.
HINSTANCE moduleResources() {
  if (Dovrane* app = dovraneApp()) return app->resourceLibrary().getResourceLibrary();
  return staticResourceLibrary().getResourceLibrary();
}

// The error_code overload keeps an unreadable path from throwing; such a path, like a folder,
// counts as not found.
bool fileExists(const std::wstring& hostPath) {
  std::error_code error;
  return std::filesystem::is_regular_file(Korb::nativePath(hostPath), error);
}

std::wstring baseName(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// Adds a separator only where one is lacking, so a folder setting may be written with or without
// it.
std::wstring inFolder(std::wstring folder, const std::wstring& name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder + name;
}

// A variable that cannot be read and one that holds no text both give an empty string.
std::wstring textVariable(const wchar_t* name) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != RTNORM) return {};
  const std::wstring* text = std::get_if<std::wstring>(&value);
  return text != nullptr ? *text : std::wstring();
}

short shortVariable(const wchar_t* name) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != RTNORM) return 0;
  const short* number = std::get_if<short>(&value);
  return number != nullptr ? *number : 0;
}

// Splits the setting at semicolons and drops empty parts: "a;;b" gives "a" and "b". A setting that
// cannot be read gives no folders.
std::vector<std::wstring> searchFolders(bool web) {
  std::array<wchar_t, kLongestSearchPath> buffer{};
  if (nyedGetEnv(web ? L"IESWEB" : L"QELMAPS", buffer.data(), buffer.size()) != RTNORM) return {};
  std::vector<std::wstring> folders;
  const std::wstring all = buffer.data();
  std::size_t start = 0;
  while (start <= all.size()) {
    // Without a further semicolon, find returns npos, which is cut to the text's length; the last
    // part is then taken and start moves past the end, which ends the loop.
    const std::size_t end = std::min(all.find(L';', start), all.size());
    if (end > start) folders.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

NyDbDatabase* workingDatabase() {
  return nydbHostApplicationServices()->workingDatabase();
}

// The ids of the working database's materials.
std::vector<NyDbObjectId> collectMaterialIds() {
  std::vector<NyDbObjectId> ids;
  NyDbDatabase* database = workingDatabase();
  if (database == nullptr) return ids;
  NyDbObjectPointer<NyDbDictionary> materials(database->materialDictionaryId(), NyDb::kForRead);
  if (materials.openStatus() != Korb::eOk) return ids;
  for (auto entry = materials->newIterator(); !entry->done(); entry->next()) ids.push_back(entry->objectId());
  return ids;
}

bool isAssetLibraryTexture(const std::wstring& fileName) {
  const auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  return manager != nullptr && manager->findTexture(fileName.c_str());
}

// The drawing's folder first, then the folders of the search setting; a found file replaces `path`.
bool findMapFile(std::wstring& path, bool web) {
  if (fileExists(path)) return true;
  // Only the file name is tried in the other folders: "D:\old\brick.png" is looked for as
  // "brick.png". A path that ends in a separator has no name and cannot be found.
  const std::wstring name = baseName(path);
  if (name.empty()) return false;
  const std::wstring drawingFolder = textVariable(L"VDRPREFIX");
  if (!drawingFolder.empty() && fileExists(inFolder(drawingFolder, name))) {
    path = inFolder(drawingFolder, name);
    return true;
  }
  for (const std::wstring& folder : searchFolders(web)) {
    if (fileExists(inFolder(folder, name))) {
      path = inFolder(folder, name);
      return true;
    }
  }
  return false;
}

// True when the map names an image file that cannot be found; `fileName` then holds its name.
bool findTextureMapFile(const NyGiMaterialMap& map, std::wstring& fileName) {
  fileName.clear();
  if (!map.hasImageFile()) return false;
  fileName = map.sourceFileName();
  // The search works on a copy, since it may overwrite the path, while fileName must keep the name
  // as the material gives it.
  std::wstring path = fileName;
  return !findMapFile(path, false);
}

// The maps of the bump, diffuse, opacity and reflection channels, in this order.
std::array<NyGiMaterialMap, 4> checkedMaps(const NyDbMaterial& material) {
  std::array<NyGiMaterialMap, 4> maps;
  NyGiMaterialColor colour;
  double value = 0;
  material.getBump(maps[0]);
  material.getDiffuse(colour, maps[1]);
  material.getOpacity(value, maps[2]);
  material.getReflection(maps[3]);
  return maps;
}

void collectMissingTextures(CMissingMapDlg& dialog) {
  for (const NyDbObjectId& id : collectMaterialIds()) {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    if (material.openStatus() != Korb::eOk) continue;
    const bool fromAsset = material->getTorvMaterialData() != nullptr;
    for (const NyGiMaterialMap& map : checkedMaps(*material.object())) {
      std::wstring fileName;
      if (!findTextureMapFile(map, fileName)) continue;
      // For a material with Torv data, a texture that the asset library knows is not reported
      // although no file was found. Other materials get no such exemption.
      if (!fromAsset || !isAssetLibraryTexture(fileName)) dialog.addMissingName(fileName);
    }
  }
}

void collectMissingWebFiles(CMissingMapDlg& dialog) {
  NyDbDatabase* database = workingDatabase();
  // A LIGHTINGUNITS of 0 skips the lights, and so does a failed read, because shortVariable then
  // answers 0.
  if (database == nullptr || shortVariable(L"LIGHTINGUNITS") == 0) return;
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForRead);
  if (modelSpace.openStatus() != Korb::eOk) return;
  for (auto entity = modelSpace->newIterator(); !entity->done(); entity->step()) {
    NyDbObjectId id;
    if (entity->getEntityId(id) != Korb::eOk) continue;
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // The open status has to be tested first: entities that are not lights fail to open as
    // NyDbLight and must not be dereferenced.
    if (light.openStatus() != Korb::eOk || light->lightType() != NyDbLight::kWebLight ||
        light->webFile().empty()) {
      continue;
    }
    std::wstring path = light->webFile();
    if (!findMapFile(path, true)) dialog.addMissingName(light->webFile());
  }
}

}  // namespace

// Answers 1 to go on with the render and 0 when the user stops it.
int checkMissingMaps() {
  if ((nyedGetHideWarningMask() & kHideMissingMaps) != 0) return 1;
  // Declared before the dialog so that it outlives it; the dialog's template is loaded while this
  // switch is in force.
  const ResourceHandleSwitch resources(moduleResources());
  CMissingMapDlg dialog;
  collectMissingTextures(dialog);
  collectMissingWebFiles(dialog);
  if (!dialog.hasMissingNames()) return 1;
  if (dialog.DoModal() != IDOK) return 0;
  // Reached only after OK, so a tick followed by Cancel does not hide later warnings. The mask is
  // read again and combined, which keeps its other bits.
  if (dialog.doNotShowAgain()) nyedSetHideWarningMask(nyedGetHideWarningMask() | kHideMissingMaps);
  return 1;
}
