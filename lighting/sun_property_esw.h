#pragma once
// The one palette of the sun properties palette set: the sun and sky properties of the active
// viewport's sun above the geographic location pane; it follows the sun through the active-sun
// monitor and keeps its split, options and pane state in the palette state XML.
#include "hostapi/ui/palette.h"
#include "lighting/sun_palette_container.h"
#include "lighting/sun_pro_inspector.h"
#include "lighting/viewport_monitor_reactor.h"

// Posted to the palette to read its values again.
inline constexpr UINT WM_SUN_PALETTE_REFRESH = WM_APP + 1;
// The key message Windows sends for F1.
inline constexpr UINT WM_KEYF1 = 0x004D;
// The split of the palette between the properties and the location pane, unless its state says another.
inline constexpr double kDefaultTopToWholeRatio = 0.58;

class NyVwSunPropertyESW : public CRyUiPalette, public SunPaletteContainer {
  DECLARE_DYNAMIC(NyVwSunPropertyESW)

 public:
  NyVwSunPropertyESW() = default;
  ~NyVwSunPropertyESW() override;

  void refresh() override;
  CSunProInspector& inspector() { return inspector_; }
  bool optionsLoaded() const { return optionsLoaded_; }

  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  bool CanFrameworkTakeFocus() override;
  void OnThemeChanged() override;
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnRefresh(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL loadState(IXMLDOMNode* node);
  BOOL saveState(IXMLDOMNode* node);
  RECT paneRect() const;

  CSunProInspector inspector_{1};
  bool optionsLoaded_ = false;
  NySunPropVMReactor* monitorClient_ = nullptr;
};
