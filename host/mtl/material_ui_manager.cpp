/*
 * Keeps the process's one material UI manager and the settings callers give it. Initialize creates
 * the manager, Instance lends a bare pointer to it, and Uninitialize destroys it, so Instance
 * gives null before the first and after the last. The setters store their values in the manager,
 * while DeepClone and CopyProperties work on the assets passed in and leave the manager's own
 * state alone.
 */
#include <memory>

#include "hostapi/gs/vkt.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/mtl/material_ui.h"

namespace Torvelin::MaterialUI {
namespace {

std::unique_ptr<MaterialUIManager>& instance() {
  static std::unique_ptr<MaterialUIManager> manager;
  return manager;
}

}  // namespace

MaterialUIManager::MaterialUIManager(torvelin::platform::assets::IAssetLibraryManager* assets,
                                     VKT::Devices::AVirtualDevice* device)
    : assets_(assets), device_(device) {}

MaterialUIManager::~MaterialUIManager() = default;

bool MaterialUIManager::Initialize(torvelin::platform::assets::IAssetLibraryManager* assets,
                                   VKT::Devices::AVirtualDevice* device) {
  if (assets == nullptr) {
    // The device is taken over whether or not the call succeeds, so the caller must not delete it
    // after a failure. A manager from an earlier call stays in place.
    delete device;
    return false;
  }
  // A second call replaces the manager and destroys the old one, so pointers got from Instance
  // before it no longer hold.
  instance().reset(new MaterialUIManager(assets, device));
  return true;
}

void MaterialUIManager::Uninitialize() {
  instance().reset();
}

MaterialUIManager* MaterialUIManager::Instance() {
  return instance().get();
}

void MaterialUIManager::SetThumbnailRenderer(int renderer, bool immediate) {
  thumbnailRenderer_ = renderer;
  thumbnailsImmediate_ = immediate;
}

void MaterialUIManager::UseBackupLibrary(bool use) {
  backupLibrary_ = use;
}

void MaterialUIManager::EnableLibraryCaching(bool enable, const std::wstring& folder) {
  caching_ = enable;
  cacheFolder_ = folder;
}

void MaterialUIManager::SetDistanceUnits(int type, int symbol, int precision, int format, bool flag) {
  distance_ = {type, symbol, precision, format, flag};
}

void MaterialUIManager::SetAngleUnits(int type, int unitCode, int precision, int format, bool flag) {
  // Angle units are kept in the same structure as distance units, with the unit code in the place
  // of the symbol.
  angle_ = DistanceUnits{type, unitCode, precision, format, flag};
}

void MaterialUIManager::SetCurrentTheme(const std::wstring& theme) {
  theme_ = theme;
  // Counts calls, not differences: setting the same theme twice adds 2.
  ++themeChanges_;
}

void MaterialUIManager::SetVirtualDevice(VKT::Devices::AVirtualDevice* device) {
  // The manager takes the new device over and gives up the one it held.
  device_.reset(device);
}

IAssetInstance* MaterialUIManager::DeepClone(const IAssetInstance* asset) const {
  // Ownership leaves the unique_ptr here; the caller has to delete the clone.
  return asset != nullptr ? asset->clone().release() : nullptr;
}

bool MaterialUIManager::CopyProperties(IAssetInstance* destination, const IAssetInstance* source) {
  // Checked before the first write, so a refused call changes nothing. The destination keeps its
  // own id, names and definition.
  if (destination == nullptr || source == nullptr) return false;
  destination->setAppearance(source->appearance());
  destination->setCategory(source->category());
  destination->setDescription(source->description());
  destination->setThumbnail(source->thumbnail());
  return true;
}

MaterialEditorHost::~MaterialEditorHost() = default;

std::wstring MaterialEditorHost::GetCustomizedPathTooltip(const std::wstring& path) {
  return path;
}

}  // namespace Torvelin::MaterialUI
