#pragma once
// Fonts of the host's windows: GDI font objects (a face, a height and a weight), the font the host
// makes its dialogs with, and MFC's CFont over them. A window keeps the font it is given by
// WM_SETFONT and answers it to WM_GETFONT; a dialog's controls have none until they are given one.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_object.h"

struct HFONT__;
using HFONT = HFONT__*;

inline constexpr int kFaceNameLength = 32;

// What a font is made from; the host's own subset of the fields a font description has.
struct LOGFONTW {
  LONG lfHeight = 0;  // in pixels; negative for the height of the characters without leading
  LONG lfWeight = 400;
  wchar_t lfFaceName[kFaceNameLength] = {};
};

KORB_API HFONT CreateFontIndirectW(const LOGFONTW* description);
// The font the host makes its dialogs with (the host owns it).
KORB_API HFONT nyuiDialogFont();

class KORB_API CFont {
 public:
  CFont() = default;
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  BOOL CreateFontIndirect(const LOGFONTW* description);
  int GetLogFont(LOGFONTW* description) const;
  operator HFONT() const { return m_hObject; }
  // The object for a font handle; a font this object did not make is not deleted by it.
  static CFont* FromHandle(HFONT font);

  HFONT m_hObject = nullptr;

 private:
  bool owned_ = false;
};
