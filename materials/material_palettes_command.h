#pragma once
// The one owner of the material browser and material editor palettes and their palette sets, made by
// the first material command that opens a palette; it creates each set once, placed against the
// host's frame, and afterwards only shows, hides and fills it.
#include "hostapi/mtl/material_ui.h"

namespace torvelin::platform::assets {
class IAssetInstance;
}

class CMaterialBrowserPalette;
class CMaterialBrowserPaletteSet;
class CMaterialEditorPalette;
class CMaterialEditorPaletteSet;

class CMaterialESWCommand {
 public:
  CMaterialESWCommand() = default;
  virtual ~CMaterialESWCommand();
  CMaterialESWCommand(const CMaterialESWCommand&) = delete;
  CMaterialESWCommand& operator=(const CMaterialESWCommand&) = delete;

  // A status: the set's visibility when it was shown already, else showMaterialBrowser's.
  int ShowMaterialBrowser(bool show);
  void ShowMaterialEditor(bool show, const Torvelin::MaterialUI::MaterialInfo* material, bool setMaterial);

  // The browser palette checks the in-scene filter of the command id and applies it; nothing
  // without a browser palette.
  virtual void checkInSceneFilter(int commandId);
  // A drawing material's asset dies: the in-scene list is refreshed and the editor lets go of it.
  virtual void forgetDrawingAsset(torvelin::platform::assets::IAssetInstance* asset);

  CMaterialEditorPalette* editorPalette() const { return editorPalette_; }
  CMaterialEditorPaletteSet* editorPaletteSet() const { return editorPaletteSet_; }
  CMaterialBrowserPalette* browserPalette() const { return browserPalette_; }
  CMaterialBrowserPaletteSet* browserPaletteSet() const { return browserPaletteSet_; }
  // Whether the editor palette's appearance editor shows this asset.
  bool editorShows(const torvelin::platform::assets::IAssetInstance* asset) const;

 private:
  CMaterialEditorPalette* editorPalette_ = nullptr;
  CMaterialEditorPaletteSet* editorPaletteSet_ = nullptr;
  CMaterialBrowserPalette* browserPalette_ = nullptr;
  CMaterialBrowserPaletteSet* browserPaletteSet_ = nullptr;
};

extern CMaterialESWCommand* materialPalettesCommand;

void deleteMaterialPalettesCommand();
// The editor palette set exists, has a window and is visible.
bool isMaterialEditorVisible();
// The height a new material palette set gets on a frame of this height: 600 where it fits with 10
// to spare, else the frame's height less 10, but never less than 530 (all at the DPI scale).
int materialPaletteSetHeight(int frameHeight, int scale600, int scale530, int scale10);
