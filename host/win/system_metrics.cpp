/*
 * Answers system queries with fixed values, scaling the pixel sizes to the host's DPI.
 */
#include "hostapi/win/system_metrics.h"

#include <cmath>

#include "host/mfc/host_dpi.h"

namespace {

// Sizes are given for 96 DPI and rounded to nearest: at 144 DPI, 23 becomes 34.5 and then 35.
int scaled(int pixels) {
  return static_cast<int>(std::lround(pixels * Korb::hostDpi() / 96.0));
}

}  // namespace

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
    case SM_CXICON:
    case SM_CYICON:
      return scaled(32);
    default:
      return 0;
  }
}

DWORD GetVersion() {
  // Major version in the low byte, minor in the next: 6.2.
  return 6 | (2 << 8);
}
