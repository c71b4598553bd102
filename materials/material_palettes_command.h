#pragma once
// The one owner of the material browser and material editor palettes, made by the first material
// command that opens a palette.
namespace torvelin::platform::assets {
class IAssetInstance;
}

class CMaterialESWCommand {
 public:
  virtual ~CMaterialESWCommand() = default;
  // The browser palette checks the in-scene filter of the command id and applies it; nothing
  // without a browser palette.
  virtual void checkInSceneFilter(int /*commandId*/) {}
  // A drawing material's asset dies: the in-scene list is refreshed and the editor lets go of it.
  virtual void forgetDrawingAsset(torvelin::platform::assets::IAssetInstance* /*asset*/) {}
};

extern CMaterialESWCommand* materialPalettesCommand;

void deleteMaterialPalettesCommand();
