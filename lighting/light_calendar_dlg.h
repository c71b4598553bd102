#pragma once
// The sun's date dialog: a month calendar at the mouse cursor on the sun's date; a double click on a
// day writes that day into the sun (its time of day kept) and aims the sun for it.
#include "hostapi/mfc/month_calendar.h"
#include "hostapi/ui/ny_ui_dialog.h"

inline constexpr UINT kLightCalendarDialogId = 2232;
inline constexpr UINT kLightCalendarControlId = 2065;
// Posted by the calendar when it needs another size than its window has.
inline constexpr UINT WM_FIT_CALENDAR = WM_USER + 131;

class CextMonthCalCtrl : public CMonthCalCtrl {
 public:
  bool waitingForFirstClick = true;
  UINT_PTR clickTimer = 0;
  SYSTEMTIME firstClick{};
  SYSTEMTIME secondClick{};
  unsigned elapsedMilliseconds = 0;  // since the first click, in steps of 100

 protected:
  afx_msg LRESULT OnPaint(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

class CLightCalendarDlg : public CNyUiDialog {
  DECLARE_DYNAMIC(CLightCalendarDlg)

 public:
  CLightCalendarDlg();
  CextMonthCalCtrl& calendar() { return calendar_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnCalendarSelect(NMHDR* notice, LRESULT* result);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnFitCalendar(WPARAM, LPARAM);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void waitForFirstClick();

  CextMonthCalCtrl calendar_;
};

// The date property's dialog procedure: runs the dialog modally; 1.
int ShowSunDateCalendar();
