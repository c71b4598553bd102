/*
 * Keeps the cursor position in the process and answers fixed screen measures, scaled by the host's
 * DPI.
 */
#include "hostapi/win/cursor.h"

#include <cmath>

#include "host/mfc/host_dpi.h"

namespace {

POINT& cursor() {
  static POINT where{0, 0};
  return where;
}

// 96 DPI is the unscaled size, so at 144 DPI 1920 becomes 2880.
int scaled(int pixels) {
  return static_cast<int>(std::lround(pixels * Korb::hostDpi() / 96.0));
}

}  // namespace

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return FALSE;
  *point = cursor();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  cursor() = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime() {
  return 500;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return scaled(1920);
    case SM_CYSCREEN:
      return scaled(1080);
    case SM_CYCAPTION:
      return scaled(23);
    default:
      // An index not listed above answers 0.
      return 0;
  }
}

DWORD GetVersion() {
  // The major version sits in the low byte and the minor in the next: 6.2 is 0x0206.
  return 6 | (2 << 8);
}
