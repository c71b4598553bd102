// The host's themes for palettes and dialogs.
#include "hostapi/ui/ui_theme.h"

#include <cwchar>

#include "hostapi/ui/color_theme.h"
#include "hostapi/win/text.h"

namespace {

HFONT makeFont(LONG height, LONG weight) {
  LOGFONTW description;
  description.lfHeight = height;
  description.lfWeight = weight;
  std::wcsncpy(description.lfFaceName, L"Segoe UI", kFaceNameLength - 1);
  return CreateFontIndirectW(&description);
}

}  // namespace

CRyUiTheme::~CRyUiTheme() {
  if (dialogText_ != nullptr) DeleteObject(dialogText_);
  if (text_ != nullptr) DeleteObject(text_);
  if (title_ != nullptr) DeleteObject(title_);
}

// Each font is made when first asked for and kept until the theme is destroyed, so callers must
// neither delete it nor use it after that. Other indices give null.
HFONT CRyUiTheme::GetFont(int index) const {
  if (index == 3) {
    if (dialogText_ == nullptr) dialogText_ = makeFont(-12, 400);
    return dialogText_;
  }
  if (index == 6) {
    if (text_ == nullptr) text_ = makeFont(-12, 400);
    return text_;
  }
  if (index == 7) {
    if (title_ == nullptr) title_ = makeFont(-12, 700);
    return title_;
  }
  return nullptr;
}

COLORREF CRyUiTheme::GetBackgroundColor() const {
  // These values hold blue above green above red: 0x00443B3B is red 0x3B, green 0x3B, blue 0x44.
  // The theme is asked on each call, so a switch shows at the next one.
  return CNyColorTheme::IsDarkTheme() ? 0x00443B3B : 0x00F0F0F0;
}

COLORREF CRyUiTheme::GetColor(int index) const {
  if (index == 8) return GetBackgroundColor();
  if (index == 25) return CNyColorTheme::IsDarkTheme() ? 0x00F5F5F5 : 0x00000000;
  return 0;
}

void CRyUiTheme::Release() {
  // The object deletes itself, so it must come from new and not be touched after its last release.
  if (--references_ == 0) delete this;
}

// Each known name gives a new object, to be let go through Release.
CRyUiTheme* CRyUiThemeManager::GetTheme(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  if (!Korb::equalsNoCase(name, L"PropertyPalette") && !Korb::equalsNoCase(name, L"DIALOGTHEME"))
    return nullptr;
  return new CRyUiTheme(name);
}
