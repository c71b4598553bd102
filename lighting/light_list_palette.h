#pragma once
// The light list palette set of the host's palette framework, its one palette, and the window the
// reactors post their refresh to.
#include "hostapi/ui/palette.h"
#include "hostapi/ui/palette_set.h"

class CLightListDlg;

// Reloads the rows (wParam 0, lParam 0).
inline constexpr UINT WM_LIGHTLIST_RELOAD = WM_APP + 1;
// Updates one row: wParam the light (open), lParam a bool* telling whether it was erased. Taken only
// when sent by code of the process on the main thread; the module itself calls UpdateLightRow.
inline constexpr UINT WM_LIGHTLIST_UPDATE_LIGHT = WM_APP + 2;

class NyVwLightListESW : public CRyUiPalette {
 public:
  CLightListDlg* dialog() const { return dialog_; }
  bool CanFrameworkTakeFocus() override;
  void OnThemeChanged() override;

 protected:
  BOOL PreTranslateMessage(MSG* message) override;
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUpdateLight(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CLightListDlg* dialog_ = nullptr;
};

class NyVwLightListPaletteSet : public CRyUiPaletteSet {
 public:
  NyVwLightListPaletteSet();
  NyVwLightListESW* palette() const { return palette_; }
  void OnClosing() override;
  BOOL AddContextMenuItems(CMenu* menu, int hitFlag) override;
  BOOL GetMinimumSize(CSize& size) override;
  BOOL GetMaximumSize(CSize& size) override;
  void OnThemeChanged() override;
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  // The framework's sets do not own their palettes: this one deletes its palette once both windows
  // are gone.
  void PostNcDestroy() override;
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnWindowPosChanging(WINDOWPOS* position);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnToggleDescription();
  DECLARE_MESSAGE_MAP()

 private:
  NyVwLightListESW* palette_ = nullptr;
};

// The module's one light list palette set, from the first LIGHTLIST to unload; null before.
extern NyVwLightListPaletteSet* lightListPaletteSet;
void destroyLightListPaletteSet();
// The window of the set's active palette; null without the set or its palette.
HWND getLightListPaletteWindow();
// Posts the reload to the palette's window when there is one.
void postLightListReload();
