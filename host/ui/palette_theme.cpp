// The palette theme's elements: one table of colours for the light and for the dark theme, and the
// fonts made on first use (Segoe UI at the sizes the framework draws with).
#include "hostapi/ui/palette_theme.h"

#include <array>
#include <memory>

#include "hostapi/mfc/font.h"

namespace {

struct ThemeColors {
  COLORREF light;
  COLORREF dark;
};

constexpr std::array<ThemeColors, kPaletteColorCount> kColors{{
    {RGB(217, 222, 228), RGB(59, 68, 83)},     // frame
    {RGB(201, 208, 216), RGB(46, 53, 65)},     // caption
    {RGB(0, 0, 0), RGB(245, 245, 245)},        // caption text
    {RGB(0, 0, 0), RGB(245, 245, 245)},        // text
    {RGB(160, 168, 178), RGB(34, 39, 48)},     // border
    {RGB(0, 120, 215), RGB(38, 117, 191)},     // selection
    {RGB(255, 255, 255), RGB(255, 255, 255)},  // selection text
    {RGB(109, 109, 109), RGB(150, 156, 166)},  // gray text
    {RGB(245, 245, 245), RGB(59, 68, 83)},     // background
}};

struct FontElement {
  LONG height;
  LONG weight;
};

constexpr std::array<FontElement, kPaletteFontCount> kFonts{{{-12, 400}, {-12, 700}, {-11, 400}, {-12, 400}}};

CFont* themeFont(int element) {
  // Kept to the end of the process: the GDI table they live in may go first at exit.
  static auto* fonts = new std::array<std::unique_ptr<CFont>, kPaletteFontCount>;
  auto& font = (*fonts)[static_cast<std::size_t>(element)];
  if (!font) {
    LOGFONTW description;
    description.lfHeight = kFonts[static_cast<std::size_t>(element)].height;
    description.lfWeight = kFonts[static_cast<std::size_t>(element)].weight;
    const wchar_t face[] = L"Segoe UI";
    std::copy(std::begin(face), std::end(face), description.lfFaceName);
    font = std::make_unique<CFont>();
    font->CreateFontIndirect(&description);
  }
  return font.get();
}

}  // namespace

COLORREF CRyUiPaletteTheme::GetColor(int element) const {
  if (element < 0 || element >= kPaletteColorCount) {
    return RGB(0, 0, 0);
  }
  const ThemeColors& colors = kColors[static_cast<std::size_t>(element)];
  return dark_ ? colors.dark : colors.light;
}

CFont* CRyUiPaletteTheme::GetFont(int element) const {
  if (element < 0 || element >= kPaletteFontCount) {
    return nullptr;
  }
  return themeFont(element);
}
