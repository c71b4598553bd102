#pragma once
// The month calendar control: one month of days, a day selected. A click on a day selects it and
// tells the parent (MCN_SELECT with the day). The control lives as long as its window, which a
// modal dialog keeps until its loop returns.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/win/locale_format.h"

inline constexpr const wchar_t* MONTHCAL_CLASS = L"SysMonthCal32";
inline constexpr DWORD MCS_NOTODAY = 0x0010;
inline constexpr UINT MCM_GETCURSEL = 0x1001;
inline constexpr UINT MCM_SETCURSEL = 0x1002;
inline constexpr UINT MCM_GETMINREQRECT = 0x1009;
inline constexpr UINT MCN_SELECT = static_cast<UINT>(-746);

struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};

class KORB_API CMonthCalCtrl : public CWnd {
  DECLARE_DYNAMIC(CMonthCalCtrl)

 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // FALSE for a day that does not exist.
  BOOL SetCurSel(const SYSTEMTIME& day) {
    return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day)));
  }
  BOOL GetCurSel(SYSTEMTIME& day) const {
    return static_cast<BOOL>(SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day)));
  }
  // The smallest window that shows a whole month.
  BOOL GetMinReqRect(RECT* rect) const {
    return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(rect)));
  }
};
