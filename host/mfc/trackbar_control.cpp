/*
 * Keeps a slider's range and position and answers the trackbar messages that read or set them.
 * Every change to the range or position is followed by a clamp, so the stored position stays
 * inside the range. Messages from the program change the state silently, while a drag by the user
 * also tells the parent through scroll messages.
 */
#include <algorithm>

#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

struct TrackbarData : WindowData {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
};

// A reversed range collapses to its minimum, because std::clamp needs ordered bounds: with minimum
// 50 and maximum 20 the position becomes 50.
void keepInRange(TrackbarData& data) {
  data.position = std::clamp(data.position, data.minimum, std::max(data.minimum, data.maximum));
}

LRESULT trackbarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<TrackbarData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  switch (message) {
    case TBM_GETPOS:
      return data->position;
    case TBM_GETRANGEMIN:
      return data->minimum;
    case TBM_GETRANGEMAX:
      return data->maximum;
    case TBM_SETPOS:
      data->position = static_cast<int>(lParam);
      keepInRange(*data);
      return 0;
    case TBM_SETRANGE:
      // Both ends are signed 16-bit halves of one value, so the low word 0xFFF6 gives a minimum of
      // -10.
      data->minimum = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      data->maximum = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      keepInRange(*data);
      return 0;
    case TBM_SETRANGEMIN:
      // The clamp runs after each end is set, so moving a range in two steps can move the
      // position: at 50 in 0 to 100, a new minimum of 200 puts it at 200 before the maximum
      // follows.
      data->minimum = static_cast<int>(lParam);
      keepInRange(*data);
      return 0;
    case TBM_SETRANGEMAX:
      data->maximum = static_cast<int>(lParam);
      keepInRange(*data);
      return 0;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

WindowClass trackbarWindowClass() {
  return {TRACKBAR_CLASS, &trackbarProcedure, [] { return std::unique_ptr<CWnd>(new CSliderCtrl); },
          [] { return std::unique_ptr<WindowData>(new TrackbarData); }};
}

bool slideTrackbar(HWND trackbar, int position) {
  auto* data = windowData<TrackbarData>(trackbar);
  if (data == nullptr || !trackbar->isChild() || !IsWindowEnabled(trackbar) || !IsWindowVisible(trackbar)) {
    return false;
  }
  // The position is stored before the parent is told, so a handler that asks with TBM_GETPOS gets
  // the new one.
  data->position = position;
  keepInRange(*data);
  const UINT scroll = (trackbar->style & TBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL;
  const auto at = static_cast<WORD>(data->position);
  SendMessageW(trackbar->parent, scroll, MAKEWPARAM(static_cast<WORD>(TB_THUMBPOSITION), at),
               reinterpret_cast<LPARAM>(trackbar));
  // A drag ends with a second message, for parents that act just when the thumb is let go. Both
  // are sent even if the position did not change.
  SendMessageW(trackbar->parent, scroll, MAKEWPARAM(static_cast<WORD>(TB_ENDTRACK), at),
               reinterpret_cast<LPARAM>(trackbar));
  return true;
}

}  // namespace Korb
