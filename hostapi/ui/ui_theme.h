#pragma once
// The host's UI themes, by name ("PropertyPalette" for palettes, "DIALOGTHEME" for dialogs): the
// colours and fonts its palettes and dialogs draw with. Themes are counted objects of the theme manager.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/cstring.h"
#include "hostapi/mfc/font.h"

class KORB_API CRyUiTheme {
 public:
  // Fonts by index: 3 the text of dialogs, 6 the text of panes, 7 the titles of groups (bold);
  // owned by the theme, null for an index there is none of.
  HFONT GetFont(int index) const;
  const CString& GetName() const { return name_; }
  COLORREF GetBackgroundColor() const;
  // Colours by index: 8 the background, 25 the text; black for an index there is none of.
  COLORREF GetColor(int index) const;
  void AddRef() { ++references_; }
  void Release();

 private:
  friend class CRyUiThemeManager;
  explicit CRyUiTheme(const wchar_t* name) : name_(name) {}
  ~CRyUiTheme();
  CString name_;
  mutable HFONT dialogText_ = nullptr;
  mutable HFONT text_ = nullptr;
  mutable HFONT title_ = nullptr;
  int references_ = 1;
};

class KORB_API CRyUiThemeManager {
 public:
  // A theme with a reference for the caller; null for a name the host has no theme of.
  static CRyUiTheme* GetTheme(const wchar_t* name);
};
