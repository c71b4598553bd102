#pragma once
// The material browser palette, which owns the maker's browser widget and the module's browser host,
// and its palette set, the dockable frame around it; with the current profile's registry key.
#include <string>

#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/palette.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/gdi_drawing.h"

class CMaterialBrowserHost;

// The in-scene filter commands of the browser.
inline constexpr int kFilterAllMaterials = 5001;
inline constexpr int kFilterUsedMaterials = 5002;
inline constexpr int kFilterUnusedMaterials = 5003;
inline constexpr int kFilterSelectedMaterials = 5004;
// Browser commands the module uses.
inline constexpr int kBrowserCommandCloseMenus = 18;
inline constexpr int kBrowserCommandPurge = 19;
inline constexpr int kBrowserCommandInSceneHeader = 104;

class CMaterialBrowserPalette : public CRyUiPalette {
  DECLARE_DYNCREATE(CMaterialBrowserPalette)

 public:
  CMaterialBrowserPalette() = default;
  ~CMaterialBrowserPalette() override;

  Torvelin::MaterialUI::MaterialBrowser* browser() const { return browser_; }
  CMaterialBrowserHost* host() const { return host_; }
  bool inSceneListReady() const { return inSceneListReady_; }
  void setInSceneListReady(bool ready) { inSceneListReady_ = ready; }

  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  bool CanFrameworkTakeFocus() override;
  void OnThemeChanged() override;
  BOOL PreTranslateMessage(MSG* message) override;

  void SelectDefaultOnFirstRun();
  void ApplyInSceneFilter();
  void buildInSceneFilters();

 protected:
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  void releaseBrowser();

  HBRUSH backgroundBrush_ = nullptr;
  Torvelin::MaterialUI::MaterialBrowser* browser_ = nullptr;
  CMaterialBrowserHost* host_ = nullptr;
  bool inSceneListReady_ = true;
};

class CMaterialBrowserPaletteSet : public CRyUiPaletteSet {
  DECLARE_DYNCREATE(CMaterialBrowserPaletteSet)

 public:
  CMaterialBrowserPaletteSet();

  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  void RestoreControlBar(UINT dockBarId, const RECT* rect) override;
  void OnClosing() override;
  BOOL GetMinimumSize(CSize& size) override;
  BOOL GetMaximumSize(CSize& size) override;
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  afx_msg void OnWindowPosChanging(WINDOWPOS* change);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void activateCloseMenus();
  void moveLibraryEntriesFromProfile();
};

// The largest size of the three material palette sets, in device pixels for the window.
CSize materialPaletteSetMaximumSize(HWND window);
// Device-independent pixels to device pixels at the window's DPI.
int scaledByDpi(int pixels, HWND window);

// The current profile's registry key below HKEY_CURRENT_USER; empty when it cannot be had.
std::wstring GetProfileRegistryPath();
// The favourites library file in the user's own folder, its folder made when missing; empty when
// the host reports no folder.
std::wstring favoritesLibraryFile();
