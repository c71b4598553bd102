#pragma once
// The sun properties palette set: a dockable set with one palette, made by the first SUNPROPERTIES and
// kept until the module is unloaded. Every show and hide is reported as the sun palette's state.
#include "hostapi/ui/palette_set.h"

class NyVwSunPropertyESW;

// The palette tool of the set.
inline constexpr GUID kSunPropertiesToolId{
    0x26C7CFE0, 0x7187, 0x4736, {0x9B, 0x70, 0xEF, 0x21, 0xC8, 0x03, 0xA6, 0x01}};

class NyVwSunPropertyPaletteSet : public CRyUiPaletteSet {
  DECLARE_DYNAMIC(NyVwSunPropertyPaletteSet)

 public:
  NyVwSunPropertyPaletteSet() : CRyUiPaletteSet(kSunPropertiesToolId) {}
  ~NyVwSunPropertyPaletteSet() override;

  NyVwSunPropertyESW* palette() const { return palette_; }
  bool hasWindow() const { return m_hWnd != nullptr; }
  void destroyWindow() { DestroyWindow(); }

  BOOL Load(IUnknown* node) override;
  BOOL Save(IUnknown* node) override;
  void OnClosing() override;
  BOOL AddContextMenuItems(CMenu* menu, int hitFlag) override;
  BOOL GetMinimumSize(CSize& size) override;
  void OnThemeChanged() override;
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  afx_msg int OnCreate(CREATESTRUCTW* create);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnWindowPosChanging(WINDOWPOS* position);
  DECLARE_MESSAGE_MAP()

 private:
  NyVwSunPropertyESW* palette_ = nullptr;
};
