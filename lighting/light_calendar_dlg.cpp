/*
 * Runs a modal month calendar at the mouse cursor and stores a double-clicked day in a sun.
 * OnInitDialog selects the sun's present date; after that, OnCalendarSelect pairs up clicks in the
 * calendar's click fields while a timer measures the gap, and a quick pair on one day calls OnOK,
 * which writes the date. The sun is looked up afresh for reading and for writing. Painting can
 * post WM_FIT_CALENDAR, which resizes calendar and dialog together.
 */
#include "lighting/light_calendar_dlg.h"

#include "core/resource_handle_switch.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/scene/sun.h"
#include "hostapi/scene/sun_angle_calc.h"
#include "hostapi/win/system_metrics.h"
#include "lighting/background/sky_bg_preview_srv.h"
#include "lighting/lighting_resources.h"
#include "lighting/viewport_monitor.h"
#include "lighting/working_database_scope.h"

namespace {

// Timer of a click pair: OnTimer adds kTick milliseconds at each tick, and a lone first click is
// dropped once the sum passes kClickWindow.
constexpr UINT_PTR kClickTimer = 1;
constexpr UINT kTick = 100;
constexpr unsigned kClickWindow = 1000;

// The preview service's mode; without a service the dialog edits the drawing's sun.
unsigned calendarMode() {
  const NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::existing();
  return service != nullptr ? service->mode() : NyDovraneDbService::kDocumentMode;
}

// The sun the dialog edits: the active viewport's sun (made when it has none) in document mode, the
// preview sun in preview mode, none in any other.
NyDbObjectId calendarSunId() {
  NyDbObjectId sunId;
  switch (calendarMode()) {
    case NyDovraneDbService::kDocumentMode:
      // Without a monitor, or on a status other than 0, callers get the null id and leave the sun
      // alone.
      if (NyViewportMonitor::instance() == nullptr || NyViewportMonitor::getActiveSun(sunId, true) != 0) {
        return NyDbObjectId::kNull;
      }
      return sunId;
    case NyDovraneDbService::kPreviewMode:
      // The service exists here, because calendarMode answers document mode when there is none.
      return NySkyBgPreviewSrv::existing()->previewSunId(sunId);
    default:
      return NyDbObjectId::kNull;
  }
}

NyDbDatabase* calendarDatabase() {
  const NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::existing();
  return service != nullptr ? service->database() : nydbHostApplicationServices()->workingDatabase();
}

// The hour is filler: OnOK takes the month, day and year from the calendar and keeps the sun's own
// time.
SYSTEMTIME noonOf(const NyDbDate& date) {
  return SYSTEMTIME{static_cast<WORD>(date.year()),
                    static_cast<WORD>(date.month()),
                    0,
                    static_cast<WORD>(date.day()),
                    12,
                    0,
                    0,
                    0};
}

bool sameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

}  // namespace

BEGIN_MESSAGE_MAP(CextMonthCalCtrl, CMonthCalCtrl)
ON_MESSAGE(WM_PAINT, &CextMonthCalCtrl::OnPaint)
END_MESSAGE_MAP()

LRESULT CextMonthCalCtrl::OnPaint(WPARAM, LPARAM) {
  // The control paints first, then its window is compared with the size it needs. The fit is
  // posted so that no resizing happens inside painting; once OnFitCalendar has set that size, the
  // test fails and the messages stop.
  const LRESULT painted = Default();
  RECT needed{};
  RECT window{};
  GetWindowRect(&window);
  if (GetMinReqRect(&needed) && (needed.right - needed.left != window.right - window.left ||
                                 needed.bottom - needed.top != window.bottom - window.top)) {
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_FIT_CALENDAR);
  }
  return painted;
}

IMPLEMENT_DYNAMIC(CLightCalendarDlg, CNyUiDialog)

BEGIN_MESSAGE_MAP(CLightCalendarDlg, CNyUiDialog)
ON_NOTIFY(MCN_SELECT, kLightCalendarControlId, &CLightCalendarDlg::OnCalendarSelect)
ON_WM_TIMER()
ON_MESSAGE(WM_FIT_CALENDAR, &CLightCalendarDlg::OnFitCalendar)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLightCalendarDlg::CLightCalendarDlg() : CNyUiDialog(kLightCalendarDialogId) {}

BOOL CLightCalendarDlg::OnInitDialog() {
  CNyUiDialog::OnInitDialog();
  RECT client{};
  GetClientRect(&client);
  calendar_.Create(WS_CHILD | WS_VISIBLE | MCS_NOTODAY, client, this, kLightCalendarControlId);
  calendar_.ShowWindow(SW_SHOW);
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT placed{};
  GetWindowRect(&placed);
  MoveWindow(cursor.x, cursor.y, placed.right - placed.left, placed.bottom - placed.top);
  // With no sun, or one that does not open, the calendar keeps the selection it was created with.
  if (const NyDbObjectId sunId = calendarSunId(); sunId.isValid()) {
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
    if (sun.openStatus() == 0) calendar_.SetCurSel(noonOf(sun->dateTime()));
  }
  return TRUE;
}

void CLightCalendarDlg::waitForFirstClick() {
  calendar_.elapsedMilliseconds = 0;
  calendar_.waitingForFirstClick = true;
}

void CLightCalendarDlg::OnCalendarSelect(NMHDR* notice, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMSELCHANGE*>(notice);
  calendar_.SetCurSel(change->stSelStart);
  *result = 0;
  RECT window{};
  calendar_.GetWindowRect(&window);
  // Fractions of the window, cut to whole pixels: 210 by 170 gives x from 5 up to 195 and y from
  // 52 up to 161.
  const LONG width = window.right - window.left, height = window.bottom - window.top;
  // The days: not the title, the arrows or the margins.
  const RECT days{static_cast<LONG>(width * 0.025), static_cast<LONG>(height * 0.31),
                  static_cast<LONG>(width * 0.93), static_cast<LONG>(height * 0.95)};
  POINT cursor{};
  GetCursorPos(&cursor);
  // Dialog coordinates also serve for the calendar, because it sits at the client area's origin
  // and OnFitCalendar does not move it.
  ScreenToClient(&cursor);
  if (cursor.x < days.left || cursor.x >= days.right || cursor.y < days.top || cursor.y >= days.bottom)
    return;
  if (calendar_.waitingForFirstClick) {
    calendar_.clickTimer = SetTimer(kClickTimer, kTick);
    calendar_.GetCurSel(calendar_.firstClick);
    calendar_.waitingForFirstClick = false;
  } else {
    KillTimer(kClickTimer);
    // The time is counted in whole ticks: with a double-click time of 500, a count of 400 still
    // makes a pair and 500 does not.
    if (calendar_.elapsedMilliseconds < GetDoubleClickTime()) {
      calendar_.GetCurSel(calendar_.secondClick);
      if (sameDay(calendar_.firstClick, calendar_.secondClick)) {
        waitForFirstClick();
        OnOK();
        return;
      }
    }
    // A second click that is late or on another day ends the pair and is not kept as the next
    // first click.
    waitForFirstClick();
  }
  Invalidate();
  UpdateWindow();
}

void CLightCalendarDlg::OnTimer(UINT_PTR id) {
  calendar_.elapsedMilliseconds += kTick;
  // The sum passes 1000 at the eleventh tick, with 1100.
  if (calendar_.elapsedMilliseconds > kClickWindow) {
    KillTimer(kClickTimer);
    waitForFirstClick();
  }
  CNyUiDialog::OnTimer(id);
}

// The base runs first, yet the selection is read below, so the calendar's window must outlive that
// call.
void CLightCalendarDlg::OnOK() {
  CNyUiDialog::OnOK();
  const WorkingDatabaseScope working(calendarDatabase());
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  const NyDbObjectId sunId = calendarSunId();
  SYSTEMTIME chosen{};
  if (!sunId.isValid() || !calendar_.GetCurSel(chosen)) return;
  const NyAxDocLock lock(database);
  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
  if (sun.openStatus() != 0) return;
  // Only the day is replaced: a sun at 20 March 15:00 with 21 June chosen becomes 21 June 15:00.
  // Note the order month, day, year.
  NyDbDate dateTime = sun->dateTime();
  if (dateTime.setDate(chosen.wMonth, chosen.wDay, chosen.wYear) != 0 || sun->setDateTime(dateTime) != 0)
    return;
  NySunAngles angles;
  LightingUtil::SetSunAngle(*sun.object(), angles);
}

LRESULT CLightCalendarDlg::OnFitCalendar(WPARAM, LPARAM) {
  RECT needed{};
  if (!calendar_.GetMinReqRect(&needed)) return 0;
  const int width = needed.right - needed.left, height = needed.bottom - needed.top;
  calendar_.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  RECT window{};
  GetClientRect(&client);
  GetWindowRect(&window);
  // The frame grows by what the client area lacks, plus 5 in height: window 240 by 200, client 224
  // by 161 and needed 230 by 170 give 246 by 214.
  SetWindowPos(nullptr, 0, 0, window.right - window.left + width - (client.right - client.left),
               window.bottom - window.top + height - (client.bottom - client.top) + 5,
               SWP_NOMOVE | SWP_NOZORDER);
  return 0;
}

void CLightCalendarDlg::OnDestroy() {
  CNyUiDialog::OnDestroy();
}

int ShowSunDateCalendar() {
  // Must be in force before DoModal looks up the dialog's template.
  const ResourceHandleSwitch resources(lightingResources());
  CLightCalendarDlg dialog;
  dialog.DoModal();
  return 1;
}
