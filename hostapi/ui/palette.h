#pragma once
// A palette: one page of a palette set, a child window of the set that keeps its own state in the
// XML node the framework hands to Load and Save.
#include <string>

#include "hostapi/com/unknown.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/wnd.h"

class CRyUiPaletteSet;
class CRyUiPaletteTheme;

// Palette styles: the theme the palette is drawn with.
inline constexpr DWORD PS_THEME_PROPERTY_PALETTE = 0x0001;
inline constexpr DWORD PS_THEME_DIALOG = 0x0002;

class KORB_API CRyUiPalette : public CWnd {
  DECLARE_DYNAMIC(CRyUiPalette)

 public:
  CRyUiPalette() = default;
  ~CRyUiPalette() override;

  // Creates the palette's window as a child of the set's window (WS_CHILD is added to `style`).
  virtual BOOL Create(DWORD style, LPCTSTR name, CRyUiPaletteSet* set, DWORD paletteStyle = 0, UINT id = 0);

  // The set the palette was added to; null before.
  CRyUiPaletteSet* GetPaletteSet() const { return set_; }
  const std::wstring& GetName() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }
  DWORD GetPaletteStyle() const { return paletteStyle_; }
  // The theme of its set; null outside a set.
  CRyUiPaletteTheme* GetTheme() const;

  // The palette's own state inside the node (an IXMLDOMNode) the framework hands over; the base
  // keeps nothing and answers TRUE.
  virtual BOOL Load(IUnknown* node);
  virtual BOOL Save(IUnknown* node);
  // Whether the framework may take the keyboard focus back from the palette (to the drawing).
  virtual bool CanFrameworkTakeFocus() { return true; }
  // The colour theme changed; the set forwards it when it wants its palettes told.
  virtual void OnThemeChanged() {}

 private:
  friend class CRyUiPaletteSet;
  CRyUiPaletteSet* set_ = nullptr;
  std::wstring name_;
  DWORD paletteStyle_ = 0;
};
