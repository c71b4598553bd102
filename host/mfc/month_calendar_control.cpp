// The month calendar control: a selected day; a shown calendar paints itself once it is laid out.
#include <cmath>

#include "host/mfc/calendar_clicks.h"
#include "host/mfc/host_dpi.h"
#include "host/mfc/window.h"
#include "hostapi/db/date.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/month_calendar.h"
#include "hostapi/win/system_metrics.h"

IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, MONTHCAL_CLASS, L"", style, rect, parent, id);
}

namespace Korb {
namespace {

// One month of six weeks with its title and the names of the days, at 96 DPI.
constexpr int kMinimumWidth = 178;
constexpr int kMinimumHeight = 158;

struct MonthCalendarData : WindowData {
  SYSTEMTIME selection{2026, 6, 0, 21, 12, 0, 0, 0};
};

LRESULT monthCalendarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<MonthCalendarData>(window);
  if (data == nullptr) return defaultWindowProcedure(window, message, wParam, lParam);
  switch (message) {
    case MCM_GETCURSEL:
      if (lParam == 0) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = data->selection;
      return TRUE;
    case MCM_SETCURSEL: {
      const auto* day = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (day == nullptr || !NyDbDate::isValidDate(day->wYear, day->wMonth, day->wDay)) return FALSE;
      data->selection = *day;
      return TRUE;
    }
    case MCM_GETMINREQRECT: {
      if (lParam == 0) return FALSE;
      const double scale = hostDpi() / 96.0;
      *reinterpret_cast<RECT*>(lParam) = RECT{0, 0, static_cast<LONG>(std::lround(kMinimumWidth * scale)),
                                              static_cast<LONG>(std::lround(kMinimumHeight * scale))};
      return TRUE;
    }
    case WM_CREATE:
    case WM_SHOWWINDOW:
    case WM_SIZE:
      // Shown or resized, the calendar is drawn again.
      if ((window->style & WS_VISIBLE) != 0 || (message == WM_SHOWWINDOW && wParam != 0)) {
        PostMessageW(window, WM_PAINT, 0, 0);
      }
      return defaultWindowProcedure(window, message, wParam, lParam);
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

WindowClass monthCalendarWindowClass() {
  return {MONTHCAL_CLASS, &monthCalendarProcedure, [] { return std::unique_ptr<CWnd>(new CMonthCalCtrl); },
          [] { return std::unique_ptr<WindowData>(new MonthCalendarData); }};
}

// Registered when the host library loads.
[[maybe_unused]] const bool registered = (registerWindowClass(monthCalendarWindowClass()), true);

}  // namespace

bool clickCalendarDay(HWND calendar, const SYSTEMTIME& day) {
  auto* data = windowData<MonthCalendarData>(calendar);
  if (data == nullptr || !NyDbDate::isValidDate(day.wYear, day.wMonth, day.wDay)) return false;
  RECT rect{};
  GetWindowRect(calendar, &rect);
  // The middle of the calendar lies among its days.
  SetCursorPos((rect.left + rect.right) / 2, rect.top + (rect.bottom - rect.top) * 6 / 10);
  NMSELCHANGE change{};
  change.nmhdr = NMHDR{calendar, calendar->id, MCN_SELECT};
  change.stSelStart = day;
  change.stSelEnd = day;
  // The control shows the day at once; the parent may change the selection again.
  data->selection = day;
  SendMessageW(GetParent(calendar), WM_NOTIFY, calendar->id, reinterpret_cast<LPARAM>(&change));
  return true;
}

}  // namespace Korb
