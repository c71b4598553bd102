#pragma once
// Showing, hiding and enabling the material browser and material editor palette sets, and putting a
// material into the appearance editor. Statuses: 0, or 506 when a needed window is missing.
namespace torvelin::platform::assets {
class IAssetInstance;
}

int showMaterialBrowser(bool show);
int showMaterialEditor(bool show);
void setAppearanceEditorMaterial(torvelin::platform::assets::IAssetInstance* asset);
int enableMaterialPalettes(bool enable);
