#pragma once
// The theme of a palette set: numbered colour and font elements, following the host's dark or light
// colour theme.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

class CFont;

// Colour elements the palettes paint with.
inline constexpr int kPaletteColorFrame = 0;
inline constexpr int kPaletteColorCaption = 1;
inline constexpr int kPaletteColorCaptionText = 2;
inline constexpr int kPaletteColorText = 3;
inline constexpr int kPaletteColorBorder = 4;
inline constexpr int kPaletteColorSelection = 5;
inline constexpr int kPaletteColorSelectionText = 6;
inline constexpr int kPaletteColorGrayText = 7;
inline constexpr int kPaletteColorBackground = 8;
inline constexpr int kPaletteColorCount = 9;
// Font elements.
inline constexpr int kPaletteFontCaption = 0;
inline constexpr int kPaletteFontBold = 1;
inline constexpr int kPaletteFontSmall = 2;
inline constexpr int kPaletteFontText = 3;
inline constexpr int kPaletteFontCount = 4;

class KORB_API CRyUiPaletteTheme {
 public:
  // Whether the theme shows the dark colours.
  bool IsDark() const { return dark_; }
  // The colour of the element; black for an element there is none of.
  COLORREF GetColor(int element) const;
  // The font of the element, owned by the theme; null for an element there is none of.
  CFont* GetFont(int element) const;

  // Used by the framework when the host's colour theme changes.
  void SetDark(bool dark) { dark_ = dark; }

 private:
  bool dark_ = false;
};
