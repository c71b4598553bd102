#pragma once
// The module's side of the material browser: what the maker's browser widget asks of its host, each
// answered by the material services, the palettes and the commands' show functions.
#include "hostapi/mtl/material_ui.h"

class CMaterialBrowserPalette;
using torvelin::platform::assets::BrowserItem;
using torvelin::platform::assets::IAssetInstance;

// Set by the browser's first request to list the drawing's materials (which is refused) or by the
// material collection's first notice; from then on the list is served.
extern bool inSceneListArmed;
// Set when the browser made a duplicate: the refresh the new material causes is skipped once.
extern bool skipNextInSceneRefresh;

class CMaterialBrowserHost : public Torvelin::MaterialUI::MaterialBrowserHost {
 public:
  using MaterialInfo = Torvelin::MaterialUI::MaterialInfo;
  using Command = Torvelin::MaterialUI::Command;
  using BrowserContext = Torvelin::MaterialUI::BrowserContext;

  explicit CMaterialBrowserHost(CMaterialBrowserPalette* palette) : palette_(palette) {}
  virtual ~CMaterialBrowserHost() = default;

  void OnBrowserReady() override;
  bool EnumerateInSceneMaterials(int filterCommandId,
                                 Torvelin::MaterialUI::InSceneMaterialsSink* sink) override;
  bool UpdateCommandState(Command* command, BrowserContext* context) override;
  bool IsMaterialEditorVisible() override;
  bool IsTextureEditorVisible() override { return false; }
  void EditMaterial(bool show, const MaterialInfo& material, bool setMaterial) override;
  IAssetInstance* AddToDrawing(const BrowserItem* item, bool edit) override;
  IAssetInstance* DuplicateMaterial(IAssetInstance* asset) override;
  IAssetInstance* DuplicateLibraryMaterial(const BrowserItem*) override { return nullptr; }
  IAssetInstance* AssignToSelection(const MaterialInfo& material) override;
  void AssignToLayer(const MaterialInfo&) override {}
  IAssetInstance* GetDrawingAsset(const MaterialInfo& material) override;
  bool CanAssign(const MaterialInfo&) override { return true; }
  bool CanSelectObjects(const MaterialInfo&) override { return false; }
  void OnSelectionChanged(const MaterialInfo&) override {}
  bool SelectObjects(IAssetInstance* asset) override;
  bool CanDelete(IAssetInstance*) override { return false; }
  bool CanRename(IAssetInstance*) override { return false; }
  IAssetInstance* GetLibraryAsset(const BrowserItem*) override { return nullptr; }
  bool DeleteMaterial(IAssetInstance* asset) override;
  bool RenameMaterial(IAssetInstance* asset, const std::wstring& newName) override;
  bool AddContextMenuItems(Torvelin::MaterialUI::Menu* menu, BrowserContext* context) override;
  bool ExecuteCommand(Command* command, BrowserContext* context) override;
  bool BrowseForLibrary(const std::wstring& caption, const std::vector<std::wstring>& filters,
                        int filterCount, int defaultFilter, std::wstring& path, bool openExisting) override;
  void OnLibraryOpened(const std::wstring&) override {}
  void OnLibraryClosed(const std::wstring&) override {}
  void OnLibraryChanged(const std::wstring&) override {}
  bool IsLibraryReadOnly(const std::wstring&) override { return false; }
  void OnDragStarted(const MaterialInfo&) override {}
  void OnDragEnded(const MaterialInfo&) override {}
  void OnThemeChanged() override {}
  void OnBrowserClosed() override {}

 private:
  CMaterialBrowserPalette* palette_;
};

// The in-scene list's refresh, shared by every reactor: skipped once after a duplicate and once after
// a deletion (which cleared the palette's list-ready flag).
void refreshInSceneMaterials();
