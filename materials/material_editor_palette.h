#pragma once
// The material editor palette, in which the maker's appearance and information editors show one
// material under two tabs, with the observer that writes a new name or description back, and its
// palette set; the palette also keeps the texture editor it opens.
#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/palette.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/gdi_drawing.h"

class CMaterialEditorHost;
class CMaterialTextureEditorPalette;
class CMaterialTextureEditorPaletteSet;
class CTabCtrlEx;
class MatNonPropChangeObserver;

inline constexpr UINT kEditorTabControlId = 41099;
inline constexpr int kAppearanceTab = 0;
inline constexpr int kInformationTab = 1;

class CMaterialEditorPalette : public CRyUiPalette {
  DECLARE_DYNCREATE(CMaterialEditorPalette)

 public:
  using MaterialInfo = Torvelin::MaterialUI::MaterialInfo;
  CMaterialEditorPalette();
  ~CMaterialEditorPalette() override;

  // Null while the palette has no editors.
  Torvelin::MaterialUI::AppearanceEditor* appearanceEditor() const { return appearanceEditor_; }
  Torvelin::MaterialUI::InformationEditor* informationEditor() const { return informationEditor_; }
  CMaterialEditorHost* host() const { return host_; }
  CTabCtrlEx* tabControl() const { return tabs_; }
  MatNonPropChangeObserver* observer() const { return observer_; }
  // The asset the appearance editor shows; null without one.
  torvelin::platform::assets::IAssetInstance* shownAsset() const;

  void CreateEditors();
  void DestroyEditors();
  void SetMaterial(const MaterialInfo& material, bool setMaterial);
  void ObserveMaterial(torvelin::platform::assets::IAssetInstance* asset);
  // The observer goes (hiding the set; an asset that dies).
  void forgetObserver();
  void forgetObserverOf(const torvelin::platform::assets::IAssetInstance* asset);
  void UpdatePreviewRenderType(bool keepHardwareType);

  CMaterialTextureEditorPaletteSet* textureEditorPaletteSet() const { return textureEditorSet_; }
  CMaterialTextureEditorPalette* textureEditorPalette() const { return textureEditorPalette_; }
  void ShowTextureEditor(bool show, bool create);
  void DestroyTextureEditor();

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
  afx_msg void OnTabChanged(NMHDR* notice, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void layOut();
  void focusCurrentTab();
  Torvelin::MaterialUI::MaterialEditor* currentTabEditor() const;

  HBRUSH backgroundBrush_ = nullptr;
  MatNonPropChangeObserver* observer_ = nullptr;
  Torvelin::MaterialUI::AppearanceEditor* appearanceEditor_ = nullptr;
  Torvelin::MaterialUI::InformationEditor* informationEditor_ = nullptr;
  CMaterialEditorHost* host_ = nullptr;
  CMaterialTextureEditorPalette* textureEditorPalette_ = nullptr;
  CMaterialTextureEditorPaletteSet* textureEditorSet_ = nullptr;
  CTabCtrlEx* tabs_ = nullptr;
};

class CMaterialEditorPaletteSet : public CRyUiPaletteSet {
  DECLARE_DYNCREATE(CMaterialEditorPaletteSet)

 public:
  CMaterialEditorPaletteSet();
  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  BOOL GetMinimumSize(CSize& size) override;
  BOOL GetMaximumSize(CSize& size) override;
  BOOL PreTranslateMessage(MSG* message) override;
  void OnClosing() override;

 protected:
  afx_msg void OnWindowPosChanging(WINDOWPOS* change);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CMaterialEditorPalette* activeEditorPalette() const;
};

// The editor palette set while it exists (also reachable without the palettes command object).
extern CMaterialEditorPaletteSet* materialEditorPaletteSet;

// A new appearance editor on the window, its preview's render types by the graphics system's
// hardware acceleration (5 and 1 with it, 4 and 4 without).
Torvelin::MaterialUI::AppearanceEditor* createAppearanceEditorWidget(HWND parent);
// Whether the graphics system's configuration reports hardware acceleration.
bool hardwareAccelerationOn();
