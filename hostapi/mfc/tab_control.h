/*
 * CTabCtrl keeps no tab data of its own: its inline methods pack their arguments into TCM_
 * messages, send them to the control's window and narrow the reply. The window therefore has to be
 * created before the other calls can work. Item data travels by pointer in a TCITEMW.
 */
#pragma once
// The tab control: its items (text and data), the current tab, item rectangles laid out from the
// text and the padding, and the notices a click on a tab sends to its parent; MFC's CTabCtrl.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/wnd.h"

inline constexpr const wchar_t* WC_TABCONTROL = L"SysTabControl32";
inline constexpr DWORD TCS_FOCUSNEVER = 0x8000;

inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_SETPADDING = TCM_FIRST + 43;
inline constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
inline constexpr UINT TCM_SETITEMW = TCM_FIRST + 61;
inline constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;

// Notice codes are negative numbers stored unsigned: -550 becomes 4294966746, and subtracting 1
// gives the code for -551.
inline constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_PARAM = 0x0008;
// The mask tells which fields count; text and data together are 0x0009. To read text, the caller
// supplies the buffer in pszText and its capacity in cchTextMax.
struct TCITEMW {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  wchar_t* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

class KORB_API CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int index, LPCTSTR text);
  BOOL GetItem(int index, TCITEMW* item) const {
    return static_cast<BOOL>(
        SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(
        SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  int SetCurSel(int index) {
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index)));
  }
  // Width goes in the low word and height in the high word: 6 by 3 is sent as 0x00030006. The
  // casts keep 16 bits, so larger values lose their upper part.
  void SetPadding(CSize padding) {
    SendMessage(TCM_SETPADDING, 0, MAKELPARAM(static_cast<WORD>(padding.cx), static_cast<WORD>(padding.cy)));
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
};
