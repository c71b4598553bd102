/*
 * A child window filling its palette set's client area, which takes its theme from that set and
 * leaves it when destroyed.
 */
#include "hostapi/ui/palette.h"

#include "hostapi/ui/palette_set.h"

IMPLEMENT_DYNAMIC(CRyUiPalette, CWnd)

CRyUiPalette::~CRyUiPalette() {
  if (set_ != nullptr) {
    set_->RemovePalette(this);
  }
}

BOOL CRyUiPalette::Create(DWORD style, LPCTSTR name, CRyUiPaletteSet* set, DWORD paletteStyle, UINT id) {
  // The set needs a window first, to act as parent, and a palette is created once per window.
  if (set == nullptr || set->GetSafeHwnd() == nullptr || m_hWnd != nullptr) {
    return FALSE;
  }
  name_ = name != nullptr ? name : L"";
  paletteStyle_ = paletteStyle;
  RECT client{};
  set->GetClientRect(&client);
  return CWnd::Create(L"AfxWnd", name_.c_str(), style | WS_CHILD, client, set, id);
}

CRyUiPaletteTheme* CRyUiPalette::GetTheme() const {
  return set_ != nullptr ? set_->GetTheme() : nullptr;
}

BOOL CRyUiPalette::Load(IUnknown*) {
  return TRUE;
}

BOOL CRyUiPalette::Save(IUnknown*) {
  return TRUE;
}
