/*
 * Holds the display's DPI in one atomic value and answers the Win32 DPI queries and MulDiv.
 */
#include "host/mfc/host_dpi.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "host/mfc/window.h"

namespace Korb {

namespace {
std::atomic<UINT> dpi{96};
}  // namespace

UINT hostDpi() {
  return dpi.load();
}

void setHostDpi(UINT value) {
  if (value >= 48) {
    dpi.store(value);
  }
}

}  // namespace Korb

UINT GetDpiForWindow(HWND window) {
  return Korb::isLiveWindow(window) ? Korb::hostDpi() : 0;
}

UINT GetDpiForSystem() {
  return Korb::hostDpi();
}

// Rounds the magnitude and then restores the sign, so halves move away from zero: 5 * 1 / 2 gives
// 3 and -5 gives -3. The 64-bit product cannot overflow.
int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) {
    return -1;
  }
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}
