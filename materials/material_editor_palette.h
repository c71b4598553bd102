#pragma once
// The material editor palette and its palette set. The editors themselves come with a later step;
// until then the palette holds none, and what needs an editor does nothing.
#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/palette.h"
#include "hostapi/ui/palette_set.h"

class CMaterialEditorPalette : public CRyUiPalette {
  DECLARE_DYNCREATE(CMaterialEditorPalette)

 public:
  using MaterialInfo = Torvelin::MaterialUI::MaterialInfo;

  // Null while the palette has no editors.
  Torvelin::MaterialUI::AppearanceEditor* appearanceEditor() const { return appearanceEditor_; }
  // The asset the appearance editor shows; null without one.
  torvelin::platform::assets::IAssetInstance* shownAsset() const;
  void CreateEditors() {}
  void DestroyEditors() {}
  void SetMaterial(const MaterialInfo& material, bool setMaterial);
  void ObserveMaterial(torvelin::platform::assets::IAssetInstance*) {}
  // The texture editor palette set: none yet.
  CRyUiPaletteSet* textureEditorPaletteSet() const { return nullptr; }
  void ShowTextureEditor(bool, bool) {}

  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;

 private:
  Torvelin::MaterialUI::AppearanceEditor* appearanceEditor_ = nullptr;
};

class CMaterialEditorPaletteSet : public CRyUiPaletteSet {
  DECLARE_DYNCREATE(CMaterialEditorPaletteSet)

 public:
  CMaterialEditorPaletteSet();
  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  BOOL GetMaximumSize(CSize& size) override;

 protected:
  afx_msg void OnWindowPosChanging(WINDOWPOS* change);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()
};

// The editor palette set while it exists (also reachable without the palettes command object).
extern CMaterialEditorPaletteSet* materialEditorPaletteSet;
