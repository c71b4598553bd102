#pragma once
// The texture editor palette and its floating palette set, in which the maker's texture editor edits
// the map of the property an appearance editor chose; made and placed beside the editor that opened it.
#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/palette.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/gdi_drawing.h"

class CMaterialTextureEditorPalette : public CRyUiPalette {
  DECLARE_DYNCREATE(CMaterialTextureEditorPalette)

 public:
  ~CMaterialTextureEditorPalette() override;
  Torvelin::MaterialUI::TextureEditor* textureEditor() const { return editor_; }

  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  bool CanFrameworkTakeFocus() override;
  void OnThemeChanged() override;
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  Torvelin::MaterialUI::TextureEditor* editor_ = nullptr;
  HBRUSH backgroundBrush_ = nullptr;
};

class CMaterialTextureEditorPaletteSet : public CRyUiPaletteSet {
  DECLARE_DYNCREATE(CMaterialTextureEditorPaletteSet)

 public:
  CMaterialTextureEditorPaletteSet();
  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  BOOL GetMinimumSize(CSize& size) override;
  BOOL GetMaximumSize(CSize& size) override;
  BOOL PreTranslateMessage(MSG* message) override;
  // The framework's notice of a state of a kind: kind 2 lets the preview be resized in state 1 only.
  void OnFrameworkNotice(int state, int kind);

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

// A new texture editor set with its palette, as both owners make it; false when it cannot be made
// (nothing is left behind).
bool createTextureEditor(CMaterialTextureEditorPaletteSet*& set, CMaterialTextureEditorPalette*& palette);
// The placement beside an owner's window rectangle: right of it, or left of it when the set would
// come within 25 pixels of the desktop's right edge (all scaled by the DPI of `window`).
RECT textureEditorPlace(const RECT& owner, int desktopRight, HWND window);
